#include "meldezettel_pdf_data.h"

#include "wagenzug_summen.h"

namespace veyl::legacy::wagon_list_pro {

MeldezettelPdfData MeldezettelPdfData::copyWith(const MeldezettelPdfAenderung& a) const
{
    MeldezettelPdfData d = *this;
    d.zugnummer = a.zugnummer.value_or(zugnummer);
    d.datum = a.datum.value_or(datum);
    d.abBetriebsstelle = a.abBetriebsstelle.value_or(abBetriebsstelle);
    d.erstellerName = a.erstellerName.value_or(erstellerName);
    d.ersteWagennummer = a.ersteWagennummer.value_or(ersteWagennummer);
    d.letzteWagennummer = a.letzteWagennummer.value_or(letzteWagennummer);
    d.wagenzugGewicht = a.wagenzugGewicht.value_or(wagenzugGewicht);
    d.wagenzugBremsgewicht = a.wagenzugBremsgewicht.value_or(wagenzugBremsgewicht);
    d.wagenzugAchsen = a.wagenzugAchsen.value_or(wagenzugAchsen);
    d.wagenzugLaenge = a.wagenzugLaenge.value_or(wagenzugLaenge);
    d.anzahlWagen = a.anzahlWagen.value_or(anzahlWagen);
    d.bremsstellung = a.bremsstellung.value_or(bremsstellung);
    d.anzahlBremsenD = a.anzahlBremsenD.value_or(anzahlBremsenD);
    d.anzahlBremsenComposid = a.anzahlBremsenComposid.value_or(anzahlBremsenComposid);
    if (a.gebremsteAchsen)
        d.gebremsteAchsen = a.gebremsteAchsen;
    if (a.wirkendeBremsen)
        d.wirkendeBremsen = a.wirkendeBremsen;
    return d;
}

BremszettelDaten MeldezettelPdfData::bremszettelDaten() const
{
    BremszettelDaten b;
    b.wagenzugGewicht = wagenzugGewicht;
    b.wagenzugBremsgewicht = wagenzugBremsgewicht;
    b.wagenzugAchsen = wagenzugAchsen;
    b.wagenzugLaenge = wagenzugLaenge;
    b.anzahlWagen = anzahlWagen;
    b.bremsstellung = bremsstellung;
    b.gebremsteAchsen = gebremsteAchsen;
    b.wirkendeBremsen = wirkendeBremsen;
    b.eigengewichtLok = eigengewichtLok;
    b.luepLok = luepLok;
    b.anzAchsenLok = anzAchsenLok;
    b.bremsgewGlok = bremsgewGlok;
    b.bremsgewPlok = bremsgewPlok;
    b.mbrhFpl = mbrhFpl;
    return b;
}

} // namespace veyl::legacy::wagon_list_pro
