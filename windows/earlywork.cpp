#include "earlywork.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>

namespace {

EarlyWork* current = nullptr;

} // namespace

QImage readPicture(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

EarlyWork::EarlyWork(const QStringList& pictures)
    : m_decoding(std::async(std::launch::async,
                            [pictures] {
                                Decoded decoded;
                                for (const QString& path : pictures) {
                                    decoded.emplace(path, readPicture(path));
                                }
                                return decoded;
                            })),
      m_fonts(std::async(std::launch::async, [] { QFontDatabase::families(); })) {
    current = this;
}

EarlyWork::~EarlyWork() {
    current = nullptr;
    if (m_decoding.valid()) {
        m_decoding.wait();
    }
    m_fonts.wait();
}

QImage EarlyWork::take(const QString& path) {
    if (current == nullptr) {
        return {};
    }
    if (current->m_decoding.valid()) {
        current->m_decoded.merge(current->m_decoding.get());
    }
    const auto found = current->m_decoded.find(path);
    if (found == current->m_decoded.end()) {
        return {};
    }
    QImage picture = std::move(found->second);
    current->m_decoded.erase(found);
    return picture;
}
