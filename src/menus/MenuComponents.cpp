/*
 * Enters the menu classes into platform::ComponentRegistry in one straight run of calls, each
 * pairing a class with a text name spelt like the class. The host, dialogs, episode selection,
 * in-game, save, load, option, title and gallery menus are entered directly, while the collection
 * menus come in through CollectionComponents::Register, called from the same list. The run has no
 * condition and keeps no state of its own.
 */
#include "menus/MenuComponents.h"

#include "menus/StoryStartController.h"
#include "menus/collection/CollectionComponents.h"
#include "menus/dialogs/CommonDialog.h"
#include "menus/dialogs/SmpDialog.h"
#include "menus/dialogs/SmpDialogController.h"
#include "menus/dialogs/SmpDialogMotion.h"
#include "menus/dialogs/SmpLoadingDialog.h"
#include "menus/dialogs/SmpLoadingDialogController.h"
#include "menus/dialogs/SmpLoadingDialogManager.h"
#include "menus/dialogs/SmpLoadingGaugeChange.h"
#include "menus/episodes/GameStartMenu.h"
#include "menus/episodes/GameStartMenuEpisodeContent.h"
#include "menus/gallery/GalleryMenu.h"
#include "menus/gallery/GalleryMovieMenu.h"
#include "menus/gallery/GalleryPhotoImageButton.h"
#include "menus/gallery/GalleryPhotoMenu.h"
#include "menus/gallery/GalleryPhotoMenuPopWindow.h"
#include "menus/gamemenu/GameMenu.h"
#include "menus/host/MenuManager.h"
#include "menus/older/OptionMenuConfig.h"
#include "menus/older/OptionMenuItemBoolean.h"
#include "menus/older/OptionMenuItemInteger.h"
#include "menus/older/OptionMenuSound.h"
#include "menus/older/OptionMenuSystem.h"
#include "menus/older/OptionMenuVoice.h"
#include "menus/older/PauseMenu.h"
#include "menus/options/GaugeButtonBase.h"
#include "menus/options/OptionConfigButton.h"
#include "menus/options/OptionConfigMenu.h"
#include "menus/options/OptionConfigMenuKeyList.h"
#include "menus/options/OptionMenu.h"
#include "menus/options/OptionSoundMenu.h"
#include "menus/options/OptionSystemMenu.h"
#include "menus/options/OptionSystemModeChange.h"
#include "menus/options/OptionVoiceMenu.h"
#include "menus/options/OptionVoiceMenuButton.h"
#include "menus/saveload/LoadMenu.h"
#include "menus/saveload/SaveDataButton.h"
#include "menus/saveload/SaveLoadDialog.h"
#include "menus/saveload/SaveMenu.h"
#include "menus/title/HelpMenu.h"
#include "menus/title/TopMenu.h"
#include "menus/title/TopMenuButtonHighlight.h"
#include "platform/assets/ComponentRegistry.h"

// The class and its name are two separate inputs. The compiler checks that the class exists but
// not that the text matches it, so a misspelt name still builds and the class is then filed under
// the wrong key. Renaming a class changes only the template argument; the string stays as it was
// until it is edited too. A new entry also needs its header in the include list, since the
// template is given the type.
void MenuComponents::Register() {
    using R = platform::ComponentRegistry;
    R::Register<MenuManager>("MenuManager");
    R::Register<CommonDialog>("CommonDialog");
    R::Register<SmpDialog>("SmpDialog");
    R::Register<SmpDialogController>("SmpDialogController");
    R::Register<SmpDialogMotion>("SmpDialogMotion");
    R::Register<SmpLoadingDialog>("SmpLoadingDialog");
    R::Register<SmpLoadingDialogController>("SmpLoadingDialogController");
    R::Register<SmpLoadingDialogManager>("SmpLoadingDialogManager");
    R::Register<SmpLoadingGaugeChange>("SmpLoadingGaugeChange");
    R::Register<StoryStartController>("StoryStartController");
    R::Register<GameStartMenu>("GameStartMenu");
    R::Register<GameStartMenuEpisodeContent>("GameStartMenuEpisodeContent");
    R::Register<GameMenu>("GameMenu");
    R::Register<SaveMenu>("SaveMenu");
    R::Register<LoadMenu>("LoadMenu");
    R::Register<SaveDataButton>("SaveDataButton");
    R::Register<SaveLoadDialog>("SaveLoadDialog");
    // From here to PauseMenu the classes come from menus/older. Some names differ from the newer
    // option classes further down only in word order: OptionMenuSystem and OptionSystemMenu are
    // two classes, as are OptionMenuSound and OptionSoundMenu, so both sets need their own lines.
    R::Register<OptionMenuItemBoolean>("OptionMenuItemBoolean");
    R::Register<OptionMenuItemInteger>("OptionMenuItemInteger");
    R::Register<OptionMenuConfig>("OptionMenuConfig");
    R::Register<OptionMenuSound>("OptionMenuSound");
    R::Register<OptionMenuSystem>("OptionMenuSystem");
    R::Register<OptionMenuVoice>("OptionMenuVoice");
    R::Register<PauseMenu>("PauseMenu");
    // Entered under its own name like the others, although the name ends in Base.
    R::Register<GaugeButtonBase>("GaugeButtonBase");
    R::Register<OptionMenu>("OptionMenu");
    R::Register<OptionSystemMenu>("OptionSystemMenu");
    R::Register<OptionSystemModeChange>("OptionSystemModeChange");
    R::Register<OptionSoundMenu>("OptionSoundMenu");
    R::Register<OptionVoiceMenu>("OptionVoiceMenu");
    R::Register<OptionVoiceMenuButton>("OptionVoiceMenuButton");
    R::Register<OptionConfigMenu>("OptionConfigMenu");
    R::Register<OptionConfigButton>("OptionConfigButton");
    R::Register<OptionConfigMenuKeyList>("OptionConfigMenuKeyList");
    R::Register<TopMenu>("TopMenu");
    R::Register<TopMenuButtonHighlight>("TopMenuButtonHighlight");
    R::Register<HelpMenu>("HelpMenu");
    // Not a template registration but a call to another list, so the collection classes do not
    // appear here by name. Without it, whatever that list enters would be left out while the rest
    // still registered.
    CollectionComponents::Register();
    R::Register<GalleryMenu>("GalleryMenu");
    R::Register<GalleryPhotoMenu>("GalleryPhotoMenu");
    R::Register<GalleryPhotoImageButton>("GalleryPhotoImageButton");
    R::Register<GalleryPhotoMenuPopWindow>("GalleryPhotoMenuPopWindow");
    R::Register<GalleryMovieMenu>("GalleryMovieMenu");
}
