#ifndef APPLICATION_H
#define APPLICATION_H

class QApplication;
class QTranslator;

// What every window shares: the icon, Qt's own texts in European Portuguese, what screen
// readers meet (see accessibility.h), and an application that ends only when the game says so.
// The icon comes once the first window has shown its first frame; the font database is read on
// one thread of Qt's pool while that window is built.
void prepareApplication(QApplication& app, QTranslator& qtTexts);

#endif
