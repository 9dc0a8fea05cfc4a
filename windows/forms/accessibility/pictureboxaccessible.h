#ifndef PICTUREBOXACCESSIBLE_H
#define PICTUREBOXACCESSIBLE_H

#include <QAccessibleWidget>

class PictureBox;

// A picture box as a picture named with what it shows: "Dado 3: 3" keeps its value.
class PictureBoxAccessible : public QAccessibleWidget {
  public:
    explicit PictureBoxAccessible(PictureBox* box);

    QString text(QAccessible::Text kind) const override;
};

#endif
