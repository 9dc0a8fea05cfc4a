#ifndef WINDOW_H
#define WINDOW_H

#include "definition.h"
#include "focusmark.h"

#include <QString>
#include <QWidget>

#include <vector>

class PictureBox;

inline constexpr int twipsPerPixel = 15;

// A top-level window built from its stored definition. Its controls keep
// their places and sizes whatever the window's size; they are found by name.
class Window : public QWidget {
    Q_OBJECT
  public:
    // Its colours read under the palette that every one of `allWindows`, the windows shown
    // with it, reads under (see readablePalette()).
    Window(const WindowDefinition& definition, WindowDefinitions allWindows);

    bool isWarning() const { return m_definition.warning; }

    // The control of that name (and element index, for a control array); a name the
    // window does not have ends the program.
    QWidget* control(const char* name, int index = -1) const;
    // The text of a text field, or the caption of a label.
    QString text(const char* name) const;
    void setText(const char* name, const QString& text);
    void setEnabled(const char* name, bool enabled);
    // Gives box `to` a copy of the picture of box `from`.
    void copyPicture(const char* to, const char* from, int fromIndex = -1);

  signals:
    // A push button was clicked: the handler stored for it is to run.
    void buttonClicked(Handler handler);
    void closedByPlayer();

  protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Built {
        const Control* control;
        QWidget* widget;
    };

    QWidget* build(const Control& control);
    void stack();
    void leaveCoveredFieldsUnpainted();
    void chainFocus();
    void applyColours();
    PictureBox* pictureBox(const char* name, int index = -1) const;

    const WindowDefinition& m_definition;
    WindowDefinitions m_allWindows;
    std::vector<Built> m_built;
    FocusMark m_focusMark{*this};
};

#endif
