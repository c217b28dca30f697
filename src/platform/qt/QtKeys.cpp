// GameKeyOf: the table of the keys the game plays with.
#include "QtKeys.h"

#include "GLView.h"

#include <QKeyEvent>

namespace {

struct KeyPair {
    int qtKey;
    uint32_t code;
};

// clang-format off
constexpr KeyPair kKeys[] = {
    {Qt::Key_Left, B_LEFT_ARROW},
    {Qt::Key_Right, B_RIGHT_ARROW},
    {Qt::Key_Up, B_UP_ARROW},
    {Qt::Key_Down, B_DOWN_ARROW},
    {Qt::Key_Home, B_HOME},
    {Qt::Key_End, B_END},
    {Qt::Key_Space, B_SPACE},
    {Qt::Key_Return, B_ENTER},
    {Qt::Key_Enter, B_ENTER},
};
// clang-format on

}  // namespace

uint32_t GameKeyOf(const QKeyEvent& event)
{
    // The keypad's arrows and Enter carry the keypad flag; nothing else may
    // be held.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return 0;
    for (const KeyPair& pair : kKeys)
        if (pair.qtKey == event.key())
            return pair.code;
    return 0;
}
