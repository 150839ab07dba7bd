// The master-data editor, the asset windows and their reports.
#include "WindowRects.h"

namespace {

using Rects::kAny;

const bool added = Rects::Add({
    // the editor's tab control: the window's room less 240 twips across
    Rects::At("数据模块 S at opening", "AssetsModify_AssetsMod", "1A", {}, "S", {kAny, kAny, kAny, kAny}),
});

} // namespace
