#include "earlywork.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>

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
      m_fonts(std::async(std::launch::async, [] { QFontDatabase::families(); })) {}

EarlyWork::~EarlyWork() {
    if (m_decoding.valid()) {
        m_decoding.wait();
    }
    m_fonts.wait();
}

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
