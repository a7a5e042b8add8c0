#include "betriebsstellen_datei.h"

#include "data/shipped_data.h"

#include "errors/errors.h"
#include "errors/failure_text.h"
#include "json/veyl_json.h"
#include "paths/path_segment.h"
#include "value/veyl_value.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace veyl::legacy::month_editor {

namespace {

QString bsdLangname(const VeylValue& a)
{
    if (a.isText())
        return a.toText();
    return a.textForm().value_or(QString());
}

QByteArray bsdLesen(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("Datei nicht lesbar: ") + pfad + QStringLiteral(" (") + datei.errorString()
                         + u')');
    return datei.readAll();
}

} // namespace

BetriebsstellenDatei::BetriebsstellenDatei(QString pfad, QString geliefert)
    : m_pfad(std::move(pfad)), m_geliefert(std::move(geliefert))
{
}

QString BetriebsstellenDatei::pfadFuer(const QString& mandant)
{
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString segment = safePathSegment(mandant).value_or(QStringLiteral("_"));
    return ordner + u'/' + segment + u'/' + QLatin1String(kDateiName);
}

bool BetriebsstellenDatei::vorhanden() const
{
    return QFileInfo::exists(m_pfad);
}

void BetriebsstellenDatei::sicherstellen() const
{
    if (vorhanden())
        return;
    try {
        schreiben(data_files::readShippedFile(QLatin1String(kDateiName), m_geliefert));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Fehler beim Kopieren der Einsatzort-JSON: ")
                                    + veylFailureText(std::current_exception());
    }
}

std::optional<QStringList> BetriebsstellenDatei::namenAus(const QByteArray& json)
{
    const VeylMap objekt = VeylJson::parseObject(json);
    const VeylValue* liste = objekt.find(u"bahnhof");
    if (!liste || !liste->isList())
        return std::nullopt;
    QStringList namen;
    for (const VeylValue& eintrag : liste->toList()) {
        if (!eintrag.isMap())
            continue;
        const QString name = bsdLangname(eintrag.toMap().value(u"A"));
        if (!name.isEmpty())
            namen.append(name);
    }
    std::stable_sort(namen.begin(), namen.end(),
                     [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return namen;
}

std::optional<QStringList> BetriebsstellenDatei::namen() const
{
    sicherstellen();
    if (!vorhanden())
        return std::nullopt;
    try {
        const QByteArray text = bsdLesen(m_pfad);
        if (text.trimmed().isEmpty())
            return std::nullopt;
        return namenAus(text);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Fehler beim Laden der Einsatzorte: ")
                                    + veylFailureText(std::current_exception());
        return std::nullopt;
    }
}

bool BetriebsstellenDatei::hinzufuegen(const QString& name) const
{
    if (name.trimmed().isEmpty())
        return false;
    if (!vorhanden())
        sicherstellen();
    // A file that is missing even now starts as an empty list.
    VeylMap objekt;
    if (vorhanden()) {
        const QByteArray text = bsdLesen(m_pfad);
        objekt = VeylJson::parseObject(text);
    }
    VeylList liste;
    if (const VeylValue* bisher = objekt.find(u"bahnhof")) {
        if (!bisher->isList())
            throw StateError(QStringLiteral("Die Liste \"bahnhof\" fehlt in ") + m_pfad);
        liste = bisher->toList();
    }
    const QString gesucht = name.toLower();
    for (const VeylValue& eintrag : liste) {
        if (eintrag.isMap() && bsdLangname(eintrag.toMap().value(u"A")).toLower() == gesucht)
            return false;
    }
    liste.push_back(VeylMap{{QStringLiteral("A"), name}, {QStringLiteral("B"), QString()}});
    // The other top-level keys keep their place and value.
    objekt.insert(QStringLiteral("bahnhof"), std::move(liste));
    schreiben(VeylJson::toUtf8(objekt));
    return true;
}

void BetriebsstellenDatei::schreiben(const QByteArray& inhalt) const
{
    const QFileInfo info(m_pfad);
    if (!QDir().mkpath(info.absolutePath()))
        throw StateError(QStringLiteral("Ordner nicht anlegbar: ") + info.absolutePath());
    QSaveFile datei(m_pfad);
    if (!datei.open(QIODevice::WriteOnly))
        throw StateError(QStringLiteral("Datei nicht schreibbar: ") + m_pfad + QStringLiteral(" (")
                         + datei.errorString() + u')');
    datei.write(inhalt);
    if (!datei.commit())
        throw StateError(QStringLiteral("Datei nicht geschrieben: ") + m_pfad + QStringLiteral(" (")
                         + datei.errorString() + u')');
}

} // namespace veyl::legacy::month_editor
