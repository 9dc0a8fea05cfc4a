#ifndef APPLICATION_H
#define APPLICATION_H

class QApplication;
class QTranslator;

// What every window shares: the icon, Qt's own texts in European Portuguese,
// and an application that ends only when the game says so.
void prepareApplication(QApplication& app, QTranslator& qtTexts);

#endif
