// The two control classes that window creation treats specially. The others are named in their controls' headers.
#pragma once

inline constexpr char kButtonClass[] = "QVBUTTON";
inline constexpr char kStaticClass[] = "QVSTATIC";
