/*
 * Ties component types to the text names under which the component registry knows them. All of it
 * happens in one call, which has to come before anything asks the registry for one of these names.
 * The many includes are there because each registration is a template over the component's type.
 */
#include "presentation/PresentationComponents.h"
#include "presentation/AchievementNotification.h"
#include "presentation/Actor.h"
#include "presentation/Backlog.h"
#include "presentation/ChoiceButton.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/Cursor.h"
#include "presentation/GlossaryNotification.h"
#include "presentation/Item.h"
#include "presentation/Jail.h"
#include "presentation/LimitGauge.h"
#include "presentation/LimitedChoice.h"
#include "presentation/Mask2.h"
#include "presentation/MySpriteRenderer.h"
#include "presentation/NomalChoice.h"
#include "presentation/NumInput.h"
#include "presentation/Person2.h"
#include "presentation/PersonWithMySpriteRenderer.h"
#include "presentation/Picture2.h"
#include "presentation/Place.h"
#include "presentation/SelectText2.h"
#include "presentation/Sniper.h"
#include "presentation/Sound2.h"
#include "presentation/SwitchView.h"
#include "presentation/TextWindow2.h"
#include "presentation/TimedSelectText.h"
#include "presentation/Video3.h"
#include "presentation/VideoRendering.h"
#include "presentation/VisualChoice.h"
#include "presentation/VisualContent.h"
#include "presentation/effects/Effect.h"
#include "presentation/effects/FewDaysAndCountUp.h"
#include "presentation/effects/IconAlphaMotion.h"
#include "presentation/effects/IconRipple.h"
#include "presentation/effects/IconTrimLine.h"
#include "presentation/effects/PopIconController.h"

#include "platform/assets/ComponentRegistry.h"

// Type and name are written separately on each line, so the compiler does not notice when they
// differ; a renamed class keeps its old name in the registry until the string is changed too. A
// new component needs both its include above and a line here.
void PresentationComponents::Register() {
    using R = platform::ComponentRegistry;
    // Concrete banners and choice windows are entered under their own names. Their shared bases
    // SlideInBanner and SlotChoiceWindow do not appear, since both have pure virtual methods and
    // cannot be created.
    R::Register<AchievementNotification>("AchievementNotification");
    R::Register<Actor>("Actor");
    R::Register<Backlog>("Backlog");
    R::Register<ChoiceButton>("ChoiceButton");
    R::Register<ChoiceMenuManager>("ChoiceMenuManager");
    R::Register<Cursor>("Cursor");
    R::Register<GlossaryNotification>("GlossaryNotification");
    R::Register<Item>("Item");
    R::Register<Jail>("Jail");
    R::Register<LimitGauge>("LimitGauge");
    R::Register<LimitedChoice>("LimitedChoice");
    // The types from the effects folder sit together here, and their names carry no folder prefix,
    // so a name must be unique across both folders.
    R::Register<Effect>("Effect");
    R::Register<FewDaysAndCountUp>("FewDaysAndCountUp");
    R::Register<IconAlphaMotion>("IconAlphaMotion");
    R::Register<IconRipple>("IconRipple");
    R::Register<IconTrimLine>("IconTrimLine");
    R::Register<PopIconController>("PopIconController");
    R::Register<Mask2>("Mask2");
    R::Register<MySpriteRenderer>("MySpriteRenderer");
    R::Register<NomalChoice>("NomalChoice");
    R::Register<NumInput>("NumInput");
    R::Register<Person2>("Person2");
    R::Register<PersonWithMySpriteRenderer>("PersonWithMySpriteRenderer");
    R::Register<Picture2>("Picture2");
    R::Register<Place>("Place");
    R::Register<SelectText2>("SelectText2");
    R::Register<Sniper>("Sniper");
    R::Register<Sound2>("Sound2");
    R::Register<SwitchView>("SwitchView");
    R::Register<TextWindow2>("TextWindow2");
    R::Register<TimedSelectText>("TimedSelectText");
    R::Register<Video3>("Video3");
    R::Register<VideoRendering>("VideoRendering");
    R::Register<VisualChoice>("VisualChoice");
    R::Register<VisualContent>("VisualContent");
}
