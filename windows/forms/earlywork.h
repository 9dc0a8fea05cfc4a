#ifndef EARLYWORK_H
#define EARLYWORK_H

#include <QImage>
#include <QString>
#include <QStringList>

#include <future>
#include <map>

// The picture at `path`, read by the decoder that its suffix names. Qt's own image readers
// otherwise first load every image plugin to ask it, for a PNG or BMP file.
QImage readPicture(const QString& path);

// Work that the first window needs, started on two other threads as the program starts, so
// that it runs while the main thread builds and maps that window instead of before: decoding
// its pictures and the icon's, and reading the installed fonts into the font database. The
// pictures are handed over one by one as they are decoded, in the order given, so the main
// thread waits only for the one it takes. The threads only read picture files into images of
// their own and fill the font database, whose functions are thread-safe: they touch no
// program state and no widget.
// Where no thread can be started (under a tight process limit), the pictures are decoded on
// the main thread when first taken.
// Made after the application and gone before it; the builder takes its pictures from it.
class EarlyWork {
  public:
    // Starts decoding the pictures at these resource paths, with readPicture().
    explicit EarlyWork(const QStringList& pictures);
    ~EarlyWork(); // waits for what is still running
    EarlyWork(const EarlyWork&) = delete;
    EarlyWork& operator=(const EarlyWork&) = delete;

    // The picture at `path`: the one decoded early, waited for if need be and handed over
    // once; otherwise decoded now.
    QImage take(const QString& path);

    // The pictures decoded early and not taken yet, by path, and those that take() decoded
    // now instead.
    QStringList untaken();
    const QStringList& decodedLate() const { return m_decodedLate; }

  private:
    std::map<QString, std::future<QImage>> m_decoding;
    std::future<void> m_decoder;
    std::future<void> m_fonts;
    QStringList m_decodedLate;
};

// The picture at `path`: taken from the early work if there is any, decoded now otherwise.
QImage takePicture(EarlyWork* early, const QString& path);

#endif
