#pragma once
// The cursor names that controls pass to the application's GetCursor. The
// application's own cursors are recognised by the identity of these constants'
// text buffers, so callers pass the constants (or copies of them), never a
// freshly built text.

#include "ZVFramework/Utilities/Storage/String.h"

namespace ZV
{

extern const String UI_CURSOR_APP_STARTING;
extern const String UI_CURSOR_ARROW;
extern const String UI_CURSOR_CROSS;
// The default cursor: a second constant with the arrow's text.
extern const String UI_CURSOR_DEFAULT;
extern const String UI_CURSOR_DROP_COPY;
extern const String UI_CURSOR_DROP_MOVE;
extern const String UI_CURSOR_HAND;
extern const String UI_CURSOR_HELP;
extern const String UI_CURSOR_IBEAM;
extern const String UI_CURSOR_MAG;
extern const String UI_CURSOR_MAG_MINUS;
extern const String UI_CURSOR_MAG_PLUS;
extern const String UI_CURSOR_NO_DROP;
extern const String UI_CURSOR_ROTATE;
extern const String UI_CURSOR_SIZE_ALL;
extern const String UI_CURSOR_SIZE_NESW;
extern const String UI_CURSOR_SIZE_NS;
extern const String UI_CURSOR_SIZE_NWSE;
extern const String UI_CURSOR_SIZE_WE;
extern const String UI_CURSOR_SPLIT_H;
extern const String UI_CURSOR_SPLIT_V;
extern const String UI_CURSOR_UP_ARROW;
extern const String UI_CURSOR_WAIT;

} // namespace ZV
