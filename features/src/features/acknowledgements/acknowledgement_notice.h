#pragma once

class QWidget;

namespace veyl::acknowledgements {

// The home notice of documents waiting for the user's acknowledgement;
// nothing while the acknowledgement centre is not part of this build.
QWidget* acknowledgementHomeNotice(QWidget* parent);

} // namespace veyl::acknowledgements
