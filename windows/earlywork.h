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

// Work that the first window needs, done on other threads while that window is built and
// mapped, so that it does not hold up the first frame: decoding its pictures and the icon,
// and reading the installed fonts into the font database (whose functions are thread-safe).
// Where no thread can be started, the pictures are decoded when first taken.
// One at a time; made after the application and gone before it.
class EarlyWork {
  public:
    // Starts decoding the pictures at these resource paths, with readPicture().
    explicit EarlyWork(const QStringList& pictures);
    ~EarlyWork(); // waits for what is still running
    EarlyWork(const EarlyWork&) = delete;
    EarlyWork& operator=(const EarlyWork&) = delete;

    // The picture at this path if it was among them (waiting for it if need be), then
    // forgotten; otherwise, or with no early work under way, a null image.
    static QImage take(const QString& path);

  private:
    using Decoded = std::map<QString, QImage>;

    std::future<Decoded> m_decoding;
    std::future<void> m_fonts;
    Decoded m_decoded;
};

#endif
