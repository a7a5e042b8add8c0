#include "features/roster_day/schichttausch_angebot.h"

#include "features/shift_swap/shift_swap_offer.h"
#include "legacy/roster/schichttausch_im_dienstplan.h"

#include "swap/shift_swap_repository.h"

namespace veyl::roster_day {

QWidget* schichttauschAnbieten(const DateTime& date, const day_document::DayData& day, int shift,
                               const QString& displayName, std::function<void()> done, const DateTime& today)
{
    std::shared_ptr<swap::ShiftSwapRepository> repository = legacy::roster::shiftSwapRepositoryFromDi();
    if (!legacy::roster::schichttauschAnbietbar(repository.get(), date, day, shift, today))
        return nullptr;
    auto* knopf = new shift_swap::ShiftSwapOfferButton(legacy::roster::schichttauschSchicht(date, day, shift),
                                                       displayName, std::move(repository), std::move(done));
    knopf->setObjectName(QStringLiteral("schichttausch-anbieten-") + QString::number(shift));
    return knopf;
}

} // namespace veyl::roster_day
