#pragma once

#include "day_document/shift_plausibility.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;

namespace veyl {
class VeylBottomSheet;
}

namespace veyl::legacy::roster {
class DienstplanViewModel;
}

namespace veyl::roster_day {

// The findings sheet's content: the title, the note that nothing here stops
// a save, and one row per open finding (a red warning triangle or an orange
// information sign, the title, the text, "Trotzdem übernehmen").
class BefundBlatt : public QWidget {
    Q_OBJECT
public:
    using Annehmen = std::function<void(const QString& code)>;

    BefundBlatt(std::vector<day_document::Befund> befunde, Annehmen annehmen,
                const QString& titel = QStringLiteral("Hinweise zu diesem Tag"), QWidget* parent = nullptr);

    // Opens the sheet over the page's window; "Trotzdem übernehmen" accepts
    // the finding and closes it.
    static VeylBottomSheet* zeigen(QWidget* context, std::vector<day_document::Befund> befunde, Annehmen annehmen,
                                   const QString& titel = QStringLiteral("Hinweise zu diesem Tag"));

    const std::vector<day_document::Befund>& befunde() const { return m_befunde; }
    QList<QPushButton*> annehmenButtons() const { return m_annehmen; }
    // The icon name of each row, top to bottom.
    QStringList symbole() const { return m_symbole; }

Q_SIGNALS:
    // A finding was accepted; the sheet closes on it.
    void angenommen(const QString& code);

private:
    std::vector<day_document::Befund> m_befunde;
    QList<QPushButton*> m_annehmen;
    QStringList m_symbole;
};

// The day page's accept action: the code joins the confirmed hints of every
// shift of the shown day on which that finding is open, and the day is
// saved; nothing on a day the office acknowledged.
void befundBestaetigen(legacy::roster::DienstplanViewModel& vm, const QString& code);

} // namespace veyl::roster_day
