// Renders the screen-effect golden scenes and writes them as the reference pictures of
// their tests. Run through scripts/update-golden after a deliberate change of the picture.

#include "../ScreenEffectScenes.h"
#include "tool/WriteReferences.h"

int main() {
    return golden::WriteReferences({{"camera_colour_drain", screeneffects::RenderColourDrain},
                                    {"camera_grey_blend", screeneffects::RenderGreyBlend},
                                    {"camera_old_screen", screeneffects::RenderOldScreen}});
}
