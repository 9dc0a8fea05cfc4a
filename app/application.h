#ifndef APPLICATION_H
#define APPLICATION_H

#include "definition.h"

#include <QStringList>

class EarlyWork;
class QApplication;
class QTranslator;

// What every window shares: the icon, Qt's own texts in European Portuguese, what screen
// readers meet (see accessibility.h), and an application that ends only when the game says so.
// The icon comes once the first window has shown its first frame, its images from `early`, if
// given: it lasts until then.
void prepareApplication(QApplication& app, QTranslator& qtTexts, EarlyWork* early = nullptr);

// The pictures to decode early (see earlywork.h) for the first window to show: the icon's,
// then those that building that window decodes.
QStringList startPictures(const WindowDefinition& firstWindow);

#endif
