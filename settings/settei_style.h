// Fonts and colours of the settings window.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace nurariko {

// The face every control asks for by name.
QString DefaultFace();

// Lets Qt find an installed gothic for the default face, which Linux systems
// do not have under that name.
void InstallFaceSubstitutes();

QFont FaceFont(const QString& face, int pixelSize, bool bold = false);

// The text colour of a control while it is enabled; disabled controls keep
// the style's grey.
void SetTextColour(QWidget* widget, const QColor& colour);

// The window's colours, as red, green, blue.
namespace colours {
inline const QColor kGreen{0, 128, 0};
inline const QColor kRed{255, 0, 0};
inline const QColor kYellow{255, 255, 0};
inline const QColor kPurple{128, 0, 128};
inline const QColor kBlue{0, 0, 255};
// Small print beside a control, readable but quieter than its text.
inline const QColor kNote{88, 88, 88};
}  // namespace colours

}  // namespace nurariko
