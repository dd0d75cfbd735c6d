#pragma once

#include <QString>

// The about box's legal notices for this program: the framework's notice of Qt, followed by the
// licence Qt is used under and every other library the program links, each with its licence.
QString legalNotices(const QString& frameworkNotice);
