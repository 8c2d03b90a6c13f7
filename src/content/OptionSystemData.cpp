/*
 * Binds the reading options to their stored names and limits the numeric ones. Fields does not
 * call Clamp, so whoever fills the record must run it afterwards.
 */
#include "content/OptionSystemData.h"

#include <algorithm>

void OptionSystemData::Fields(platform::JsonFields& f) {
    f.Field("skipMode", skipMode);
    f.Field("skipSpeed", skipSpeed);
    f.Field("autoPlaySpeed", autoPlaySpeed);
    f.Field("textSpeed", textSpeed);
    f.Field("textWindowAlpha", textWindowAlpha);
    f.Field("clorChange", clorChange);
    f.Field("automaticSleep", automaticSleep);
}

void OptionSystemData::Clamp() {
    for (int32_t* step : {&skipSpeed, &autoPlaySpeed, &textSpeed, &textWindowAlpha}) {
        *step = std::clamp(*step, 0, 10);
    }
}
