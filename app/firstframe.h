#ifndef FIRSTFRAME_H
#define FIRSTFRAME_H

// For bench/startup.sh: when ZAMBELO_FRAME_LOG names a file, the program appends the
// monotonic clock, in nanoseconds, once its first window has been painted and handed to the
// display. Otherwise it does nothing beyond reading the environment once.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWindow>

#include <ctime>

class FirstFrameLog : public QObject {
  public:
    static void startIfAsked(QCoreApplication& app) {
        const QString path = qEnvironmentVariable("ZAMBELO_FRAME_LOG");
        if (!path.isEmpty()) {
            app.installEventFilter(new FirstFrameLog(path, &app));
        }
    }

  protected:
    // A window paints and flushes its first frame while it handles its first expose event;
    // the note queued here runs as soon as that handling is over.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &FirstFrameLog::note, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    FirstFrameLog(const QString& path, QObject* parent) : QObject(parent), m_path(path) {}

    void note() const {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        QFile log(m_path);
        if (log.open(QIODevice::Append)) {
            log.write(QByteArray::number(qint64{now.tv_sec} * 1'000'000'000 + now.tv_nsec) + '\n');
        }
    }

    QString m_path;
};

#endif
