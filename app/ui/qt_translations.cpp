/*
 * Loads Qt's own qtbase translation from Qt's translations folder, trying the wanted Chinese
 * locale first and Chinese for China second, and installs the first that loads.
 */
#include "app/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tov {

bool installQtTranslations(const QLocale& system)
{
    // A zh_TW system keeps zh_TW; an en_US system gets zh_CN.
    const QLocale wanted = system.language() == QLocale::Chinese ? system : QLocale(QLocale::Chinese, QLocale::China);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Parented to the application so an installed translator lives as long as it; freed below when
    // neither load succeeds.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(wanted, QStringLiteral("qtbase"), QStringLiteral("_"), folder)
        || translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                            folder)) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    delete translator;
    return false;
}

} // namespace tov
