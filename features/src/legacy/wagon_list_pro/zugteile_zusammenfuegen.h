#pragma once

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace veyl::legacy::wagon_list_pro {

class SortierbareListe;

// One part of a train on the merge page, made from one stored list.
struct TrainPart {
    QString id;
    // "Unbekannt" when the list has none.
    QString zugnummer;
    // The list's wagon records, unchanged.
    QList<VeylMap> wagen;
    // The identity of the part's row, unique on its page.
    quintptr zeile = 0;

    // The first and last wagon's "Wagennummer" ("?" without one); "Leer"
    // for a part without wagons.
    QString firstWagon() const;
    QString lastWagon() const;
};

// Joining stored lists, each one part of a train, into one new list: the
// parts in their order, the count against the limit and the merged list.
class ZugteileZusammenfuegen {
public:
    static constexpr int kMaxWagen = 50;

    // One map per list: "id", "zugnummer", "lightWagonList" and, where
    // present, "cachedWagonDataForBraking".
    explicit ZugteileZusammenfuegen(QList<VeylMap> eingaben);

    const QList<TrainPart>& teile() const { return m_teile; }
    int gesamt() const;
    bool ueberLimit() const { return gesamt() > kMaxWagen; }
    // "38 / 50 Wagen".
    QString zaehler() const;
    // A move as a drag-and-drop list reports it: the new place counts
    // before the part was taken out.
    void umordnen(int alt, int neu);

    struct Ergebnis {
        VeylMap dokument;
        // Each number met more than once, in the order of its second sighting.
        QStringList doppelte;
    };
    // The merged list of the parts in their current order (no limit check).
    Ergebnis zusammenfuegen() const;

private:
    QList<VeylMap> m_eingaben;
    QList<TrainPart> m_teile;
};

// Shows a page over the context (the navigator's next route, else a window
// over the application) and waits until it closed; gives what the page
// handed to `seiteBeenden`, else an empty value.
[[nodiscard]] QCoro::Task<QVariant> seiteMitErgebnis(QPointer<QWidget> kontext, QPointer<QWidget> seite,
                                                     QString titel);
// Closes a page shown by `seiteMitErgebnis` with its result (also kept as
// the page's "ergebnis" property for openers that read it).
void seiteBeenden(QWidget* seite, const QVariant& ergebnis);

// The merge page: the parts as a list reordered by their handles, the
// count against the limit, the coupling points between the parts, and
// "Neue Liste erstellen", which closes the page with the merged list.
class MergeWagonListsPage : public QWidget {
    Q_OBJECT
public:
    // The questions of the merge, replaceable in tests.
    struct Dialoge {
        std::function<QCoro::Task<void>(QPointer<QWidget>, int gesamt)> limit;
        // Yes: merge anyway.
        std::function<QCoro::Task<bool>(QPointer<QWidget>, QStringList doppelte)> doppelte;
    };

    explicit MergeWagonListsPage(QList<VeylMap> lists, QWidget* parent = nullptr);
    ~MergeWagonListsPage() override;

    void setDialoge(Dialoge dialoge) { m_dialoge = std::move(dialoge); }
    const ZugteileZusammenfuegen& zustand() const { return m_zustand; }
    // A drop of the handle list (old place, final place).
    void verschoben(int alt, int ziel);
    // "Neue Liste erstellen".
    [[nodiscard]] QCoro::Task<void> mergeAndPop();

signals:
    // The merged list, just before the page closes.
    void zusammengefuegt(const veyl::VeylMap& dokument);

private:
    void aktualisieren();

    ZugteileZusammenfuegen m_zustand;
    Dialoge m_dialoge;
    QLabel* m_zaehler;
    SortierbareListe* m_liste;
    QWidget* m_vorschau;
    QVBoxLayout* m_vorschauLage;
    QPushButton* m_erstellen;
};

[[nodiscard]] QCoro::Task<void> zusammenfuegenLimitZeigen(QPointer<QWidget> kontext, int gesamt);
[[nodiscard]] QCoro::Task<bool> zusammenfuegenDoppelteFragen(QPointer<QWidget> kontext, QStringList doppelte);

} // namespace veyl::legacy::wagon_list_pro
