#include "unternehmens_signatur_excel.h"

#include "sheet/excel/xlsx_workbook.h"
#include "tenant/tenant_profile_repositories.h"

#include <QImage>

#include <cmath>

namespace veyl::compat {

bool excelLogoEinsetzen(docs::XlsxSheet& blatt, const std::optional<QByteArray>& bytes, int groessteHoehe,
                        int groessteBreite, int zeile)
{
    try {
        if (!bytes || bytes->isEmpty() || !TenantLogoRepository::imageType(*bytes))
            return false;
        const QImage bild = QImage::fromData(*bytes);
        const double eigenBreite = bild.width();
        const double eigenHoehe = bild.height();
        if (!(eigenBreite > 0) || !(eigenHoehe > 0))
            return false;
        int hoehe = groessteHoehe;
        int breite = int(std::lround(groessteHoehe * eigenBreite / eigenHoehe));
        if (breite > groessteBreite) {
            breite = groessteBreite;
            hoehe = int(std::lround(groessteBreite * eigenHoehe / eigenBreite));
        }
        blatt.addPicture({zeile - 1, 0, *bytes, breite, hoehe, QString()});
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace veyl::compat
