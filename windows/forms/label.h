#ifndef LABEL_H
#define LABEL_H

#include <QLabel>
#include <QSize>
#include <QTextLayout>

#include <array>
#include <memory>
#include <optional>

// A caption broken into lines at word boundaries, from the top. A caption that
// needs more lines than the label holds whole is drawn just narrow enough to fit,
// down to `narrowest`; where that is not enough (a wider family standing in for the
// stored one), in the largest smaller pixel size, down to `smallestPixels`, that fits
// so. Only a caption that fits in none is drawn as stored, cut off at the label's
// bottom edge.
class Label : public QLabel {
    Q_OBJECT
  public:
    static constexpr qreal narrowest = 0.97;
    static constexpr int smallestPixels = 8; // below it a caption no longer reads

    Label(const QString& caption, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The scale found for a caption, size, font and alignment, and the caption laid out so, in
    // the font found.
    struct Fit {
        QString caption;
        QSize size;
        QFont font;
        Qt::Alignment alignment;
        qreal scale;
        std::shared_ptr<QTextLayout> layout;
    };
    const Fit& fit() const;

    // The latest two, the last first: a label that shows one of two captions by turns finds
    // either.
    mutable std::array<std::optional<Fit>, 2> m_fits;
};

#endif
