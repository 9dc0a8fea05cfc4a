#include "earlywork.h"

#include <QAccessible>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QThreadPool>

#include <system_error>
#include <thread>
#include <vector>

namespace {

// The work on a thread of its own or, where no thread can be started (under a tight process
// limit), on the thread that first waits for it.
template <typename Work> auto onAnotherThread(Work work) {
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, work);
    }
}

// Whether one more thread can be started now.
bool threadCanStart() {
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace

QImage readPicture(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

EarlyWork::EarlyWork(const QStringList& pictures) {
    // Qt's accessibility bridge (Qt 6.4) starts a D-Bus thread, and waits for ever when that thread
    // cannot start: under a process limit it must have its thread before the work below.
    QAccessible::isActive();
    // Qt 6.4 converts a large picture on its pool's thread, and waits for ever for a pool thread
    // that could not start, even as the program ends: where a thread can start, the pool takes
    // its one thread now, before the work below might take the last ones a process limit
    // leaves while the main thread converts the first window's pictures. It ends on its own
    // once idle.
    if (threadCanStart()) {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->start([] {});
    }
    std::vector<std::promise<QImage>> decoded(static_cast<std::size_t>(pictures.size()));
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        m_decoding.emplace(pictures[i], decoded[static_cast<std::size_t>(i)].get_future());
    }
    try {
        m_decoder =
            std::async(std::launch::async, [pictures, decoded = std::move(decoded)]() mutable {
                for (qsizetype i = 0; i < pictures.size(); ++i) {
                    decoded[static_cast<std::size_t>(i)].set_value(readPicture(pictures[i]));
                }
            });
    } catch (const std::system_error&) {
        m_decoding.clear(); // each decoded when taken
    }
    m_fonts = onAnotherThread([] { QFontDatabase::families(); });
}

// The futures of std::async wait, as they go, for work still running on its thread; work left
// for a thread that never asked for it is dropped.
EarlyWork::~EarlyWork() = default;

QImage EarlyWork::take(const QString& path) {
    const auto found = m_decoding.find(path);
    if (found == m_decoding.end()) {
        m_decodedLate.append(path);
        return readPicture(path);
    }
    QImage picture = found->second.get();
    m_decoding.erase(found);
    return picture;
}

QStringList EarlyWork::untaken() {
    QStringList paths;
    for (auto& [path, picture] : m_decoding) {
        picture.wait();
        paths.append(path);
    }
    return paths;
}

QImage takePicture(EarlyWork* early, const QString& path) {
    return early != nullptr ? early->take(path) : readPicture(path);
}
