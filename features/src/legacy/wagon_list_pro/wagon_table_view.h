#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QMenu;
class QTableView;
class QTimer;

namespace veyl {
class VeylMap;
}

namespace veyl::legacy::wagon_list_pro {

// The columns of the wagon table in their order; the six extras show only
// while the table is widened.
enum class WagenSpalte {
    nr,
    wagennummer,
    gattung,
    achsen,
    luep,
    leer,
    ladung,
    gesamt,
    p,
    g,
    bemerkung,
    sohle,
    fstbArt,
    fstbKn,
    halter,
    maxLadung,
    revision,
    status,
    menue,
};

// The colour a row takes; a later check wins over an earlier one.
enum class ZeilenFarbe { gerade, ungerade, hervorgehoben, schaden, unvollstaendig, abgeschaltet };

// One row of the wagon table: the texts of its cells and what its status
// cell shows.
struct WagenTabellenZeile {
    QMap<WagenSpalte, QString> texte;
    bool pRot = false; // "0,0" under P for a cut-off brake
    ZeilenFarbe farbe = ZeilenFarbe::gerade;
    bool abgeschaltet = false;
    bool schaden = false;
    QStringList fehlend;
    double maxLadung = 0;
    double auslastung = 0; // load ÷ maximum load, 0 without a maximum

    QString text(WagenSpalte spalte) const { return texte.value(spalte); }
    bool ueberladen() const { return auslastung > 1; }
    // "Zum Ergänzen antippen. Es fehlt:\n• …", empty when nothing is missing.
    QString fehlendHinweis() const;
};

// The wagon table of one build: its rows and the width of "Bemerkung / RID",
// which grows with the longest dangerous-goods text (140 to 400).
struct WagenTabelle {
    QList<WagenTabellenZeile> zeilen;
    int bemerkungBreite = 140;

    static WagenTabelle aus(const QList<VeylMap>& wagen, const QHash<QString, VeylMap>& stammdaten,
                            const QString& bremsstellung, std::optional<int> hervorgehoben);

    static QString titel(WagenSpalte spalte);
    static int breite(WagenSpalte spalte, int bemerkungBreite);
    static bool istExtra(WagenSpalte spalte);
    // The columns shown, "Nr." first.
    static QList<WagenSpalte> spalten(bool extras);
};

// The rows of the wagon table as an item model; "Nr." is its first column.
class WagenTabellenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setzen(WagenTabelle tabelle, bool extras);
    const WagenTabelle& tabelle() const { return m_tabelle; }
    bool extras() const { return m_extras; }
    WagenSpalte spalte(int column) const { return m_spalten.value(column, WagenSpalte::nr); }
    int spaltenIndex(WagenSpalte spalte) const { return int(m_spalten.indexOf(spalte)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    WagenTabelle m_tabelle;
    QList<WagenSpalte> m_spalten;
    bool m_extras = false;
};

// The dense table form of a wagon list: one row per wagon, the "Nr." column
// frozen at the left while the other columns scroll sideways together with
// their header. It keeps only whether the extra columns are shown; every
// action goes back to the editor with the row index.
class WagonTableView : public QWidget {
    Q_OBJECT
public:
    struct Aktionen {
        std::function<void(int)> bearbeiten;
        std::function<void(int)> langDruecken;
        std::function<void(int)> loeschen;
        std::function<void(int)> bremse;
        std::function<void(int)> schadprotokoll;
        std::function<void(int)> details;
        std::function<void(int)> bestimmungsort; // optional: the menu entry exists only with it
    };
    static constexpr int kZeilenHoehe = 54;
    static constexpr int kLangDruckMs = 500;

    WagonTableView(QList<VeylMap> wagen, QHash<QString, VeylMap> stammdaten, QString bremsstellung,
                   std::optional<int> hervorgehoben, Aktionen aktionen, QWidget* parent = nullptr);
    ~WagonTableView() override;

    // New inputs from the editor; the extras flag and the scroll places stay.
    void setzen(QList<VeylMap> wagen, QHash<QString, VeylMap> stammdaten, QString bremsstellung,
                std::optional<int> hervorgehoben);

    bool extrasSichtbar() const { return m_modell->extras(); }
    void setExtrasSichtbar(bool an);
    const WagenTabellenModell& modell() const { return *m_modell; }
    QTableView* tabelle() const { return m_tabelle; }
    QTableView* nrSpalte() const { return m_nr; }
    // The row's menu as its button opens it.
    QMenu* menue(int zeile, QWidget* parent);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void breitenSetzen();
    void nrPlatzieren();
    void rufen(const std::function<void(int)>& aktion, int zeile) const;

    QList<VeylMap> m_wagen;
    QHash<QString, VeylMap> m_stammdaten;
    QString m_bremsstellung;
    std::optional<int> m_hervorgehoben;
    Aktionen m_aktionen;
    WagenTabellenModell* m_modell;
    QTableView* m_tabelle;
    QTableView* m_nr;
    QTimer* m_langDruck;
    int m_gedrueckteZeile = -1;
    bool m_langGedrueckt = false;
};

} // namespace veyl::legacy::wagon_list_pro
