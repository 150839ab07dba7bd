// The pictures of the main window: the 51 node images of the navigation tree
// (numbered from 1, as every window that adds or changes a node names them)
// and the toolbar buttons. They come from the Adwaita icon theme, looked up
// by name; a missing theme gives the style's generic file picture.
#pragma once
#include "widgets/ThemeImage.h"

#include <QIcon>
#include <QString>

inline constexpr int kTreeImageCount = 51;

// the theme name of node image n (1 to 51); "" outside that range
QString TreeImageName(int n);
// node image n, drawn alike whether its node is selected or not; a null
// icon outside 1 to 51
QIcon TreeImage(int n);
