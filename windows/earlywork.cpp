#include "earlywork.h"

#include <QAccessible>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>

#include <system_error>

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

} // namespace

QImage readPicture(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

EarlyWork::EarlyWork(const QStringList& pictures) {
    // Qt's accessibility bridge starts a D-Bus thread, and waits for ever when that thread
    // cannot start: under a process limit it must have its thread before the work below.
    QAccessible::isActive();
    m_decoding = onAnotherThread([pictures] {
        Decoded decoded;
        for (const QString& path : pictures) {
            decoded.emplace(path, readPicture(path));
        }
        return decoded;
    });
    m_fonts = onAnotherThread([] { QFontDatabase::families(); });
}

// The futures of std::async wait, as they go, for work still running on its thread; work left
// for a thread that never asked for it is dropped.
EarlyWork::~EarlyWork() = default;

EarlyWork::Decoded& EarlyWork::decoded() {
    if (m_decoding.valid()) {
        m_decoded.merge(m_decoding.get());
    }
    return m_decoded;
}

QImage EarlyWork::take(const QString& path) {
    const auto found = decoded().find(path);
    if (found == m_decoded.end()) {
        m_decodedLate.append(path);
        return readPicture(path);
    }
    QImage picture = std::move(found->second);
    m_decoded.erase(found);
    return picture;
}

QStringList EarlyWork::untaken() {
    QStringList paths;
    for (const auto& [path, picture] : decoded()) {
        paths.append(path);
    }
    return paths;
}

QImage takePicture(EarlyWork* early, const QString& path) {
    return early != nullptr ? early->take(path) : readPicture(path);
}
