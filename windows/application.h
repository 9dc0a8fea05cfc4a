#ifndef APPLICATION_H
#define APPLICATION_H

#include "definition.h"

#include <QStringList>

class QApplication;
class QTranslator;

// What every window shares: the icon, Qt's own texts in European Portuguese, what screen
// readers meet (see accessibility.h), and an application that ends only when the game says so.
void prepareApplication(QApplication& app, QTranslator& qtTexts);

// The pictures to decode early (see earlywork.h) for the first window to show: the icon's
// and that window's own, in the variants this screen shows.
QStringList startPictures(WindowId firstWindow);

#endif
