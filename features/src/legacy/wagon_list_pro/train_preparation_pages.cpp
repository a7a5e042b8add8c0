#include "train_preparation_pages.h"

#include "meldezettel_zugvorbereitung_page.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::wagon_list_pro {

namespace {

std::optional<QString> tpText(const QVariantMap& arguments, const char* key)
{
    const QVariant value = arguments.value(QString::fromLatin1(key));
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

template <typename T>
std::optional<T> tpZahl(const QVariantMap& arguments, const char* key)
{
    const QVariant value = arguments.value(QString::fromLatin1(key));
    bool ok = false;
    const double zahl = value.toDouble(&ok);
    if (!value.isValid() || !ok)
        return std::nullopt;
    return static_cast<T>(zahl);
}

} // namespace

QWidget* buildMeldezettelZugvorbereitungPage(const VeylPageRequest& request, QWidget* parent)
{
    // The catalogue passes nothing; other openers pass the train data of
    // their list under the inputs' names, a shift report its stored record
    // ("meldezettel", a MeldezettelModel) or the record's id ("meldezettelId").
    const QVariantMap& a = request.arguments;
    ZugvorbereitungEingaben e;
    e.zugnummer = tpText(a, "zugnummer");
    e.datum = tpText(a, "datum");
    e.abBetriebsstelle = tpText(a, "abBetriebsstelle");
    e.ersteWagennummer = tpText(a, "ersteWagennummer");
    e.bestimmungsbahnhofKuerzel = tpText(a, "bestimmungsbahnhofKuerzel");
    e.zugfuehrer = tpText(a, "zugfuehrer");
    e.letzteWagennummer = tpText(a, "letzteWagennummer");
    e.anzahlBremsenComposid = tpZahl<int>(a, "anzahlBremsenComposid");
    e.anzahlBremsenD = tpZahl<int>(a, "anzahlBremsenD");
    e.wagenzugGewicht = tpZahl<double>(a, "wagenzugGewicht");
    e.wagenzugBremsgewicht = tpZahl<double>(a, "wagenzugBremsgewicht");
    e.wagenzugAchsen = tpZahl<int>(a, "wagenzugAchsen");
    e.wagenzugLaenge = tpZahl<double>(a, "wagenzugLaenge");
    e.anzahlWagen = tpZahl<int>(a, "anzahlWagen");
    e.bremsstellung = tpText(a, "bremsstellung");
    e.gebremsteAchsen = tpZahl<int>(a, "gebremsteAchsen");
    e.wirkendeBremsen = tpZahl<int>(a, "wirkendeBremsen");
    // A shift report opens a stored record: the record itself, or its id.
    const QVariant record = a.value(QStringLiteral("meldezettel"));
    if (record.metaType() == QMetaType::fromType<MeldezettelModel>())
        e.meldezettel = record.value<MeldezettelModel>();
    if (const std::optional<QString> id = tpText(a, "meldezettelId"); id && !id->trimmed().isEmpty())
        e.meldezettelId = id->trimmed();
    return new MeldezettelZugvorbereitungPage(std::move(e), {}, parent);
}

void registerTrainPreparationPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("MeldezettelZugvorbereitungPage"), buildMeldezettelZugvorbereitungPage);
}

} // namespace veyl::legacy::wagon_list_pro
