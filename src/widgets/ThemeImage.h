// Pictures of the Adwaita icon theme, looked up by name: the tree's node
// images, the toolbar's and the pickers' buttons. A missing theme gives the
// style's generic file picture.
#pragma once
#include <QIcon>
#include <QString>

// a picture of the theme by name, with the generic fallback
QIcon ThemeImage(const QString& name);
