/*
 * Builds a picture box's spoken name from the inherited name and the box's picture text, either
 * alone if the other is empty; other kinds of text pass through.
 */
#include "pictureboxaccessible.h"

#include "picturebox.h"

PictureBoxAccessible::PictureBoxAccessible(PictureBox* box)
    : QAccessibleWidget(box, QAccessible::Graphic) {}

QString PictureBoxAccessible::text(QAccessible::Text kind) const {
    const QString text = QAccessibleWidget::text(kind);
    const QString& shown = static_cast<const PictureBox*>(widget())->pictureText();
    if (kind != QAccessible::Name || shown.isEmpty()) {
        return text;
    }
    return text.isEmpty() ? shown : text + ": " + shown;
}
