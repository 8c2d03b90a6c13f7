/*
 * Registers the engine's component types under the names authored data uses, and installs the
 * loaders that turn an authored value into a shared asset. Ensure is the way in and does its work
 * once; the loaders run later, when a Binder reads a std::shared_ptr field. A loader works on the
 * binder's current node, and when it gets no asset it warns and returns null rather than stopping
 * the load.
 */
#include "platform/assets/BuiltinComponents.h"

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Binder.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/FlickRecognizer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {
namespace {

// Builds a material from a JSON object. The shader is read first because the material is created
// from it; the later sections only set properties on that material, and a bad value there warns
// without giving up the material.
std::shared_ptr<Material> InlineMaterial(Binder& b) {
    std::string shaderName;
    if (!b.Enter("shader") || !b.ReadString(shaderName)) {
        if (b.Has("shader")) b.Leave();
        b.Warn("a material needs a shader");
        return nullptr;
    }
    b.Leave();
    auto material = Material::Create(shaderName);
    if (!material) {
        b.Warn("no shader " + shaderName);
        return nullptr;
    }
    // Each section is optional: Enter does not move when the member is absent, so Leave belongs
    // inside the branch. An unpaired Leave would make the following sections look in the wrong
    // node.
    if (b.Enter("floats")) {
        for (const auto& name : b.MemberNames()) {
            // Value leaves v alone when the entry is not a number in float range, so a text value
            // for "glow" warns and still sets glow to 0.
            float v = 0;
            b.Value(name, v);
            material->SetFloat(name, v);
        }
        b.Leave();
    }
    if (b.Enter("colors")) {
        for (const auto& name : b.MemberNames()) {
            Color c = Color::White();
            b.Value(name, c);
            material->SetColor(name, c);
        }
        b.Leave();
    }
    if (b.Enter("textures")) {
        for (const auto& name : b.MemberNames()) {
            // Read through the Texture loader registered below, so the entry is a texture name;
            // null or an unknown name hands SetTexture an empty pointer.
            std::shared_ptr<Texture> t;
            b.Value(name, t);
            material->SetTexture(name, t);
        }
        b.Leave();
    }
    if (b.Enter("textureScale")) {
        for (const auto& name : b.MemberNames()) {
            // Starts at 1, 1 because a malformed list leaves v untouched, and the scale must not
            // fall to 0 then.
            Vector2 v{1, 1};
            b.Value(name, v);
            material->SetTextureScale(name, v);
        }
        b.Leave();
    }
    if (b.Enter("textureOffset")) {
        for (const auto& name : b.MemberNames()) {
            Vector2 v;
            b.Value(name, v);
            material->SetTextureOffset(name, v);
        }
        b.Leave();
    }
    // Stays empty when the member is absent or not a list, and then no keyword is enabled.
    std::vector<std::string> keywords;
    b.Value("keywords", keywords);
    for (const auto& k : keywords)
        material->EnableKeyword(k);
    return material;
}

// The loader outlives this call and keeps what only as a pointer, so pass a string literal. With
// "sprite" and an unknown name "hero" the warning reads: no sprite "hero".
template <class T, class F>
void NamedAsset(F load, const char* what) {
    RegisterAssetLoader<T>([load, what](Binder& b) -> std::shared_ptr<T> {
        std::string name;
        if (!b.ReadString(name)) {
            b.Warn(std::string("expected the name of a ") + what);
            return nullptr;
        }
        auto asset = load(name);
        if (!asset) b.Warn(std::string("no ") + what + " \"" + name + "\"");
        return asset;
    });
}

void RegisterLoaders() {
    NamedAsset<Sprite>([](const std::string& n) { return Resources::LoadSprite(n); }, "sprite");
    NamedAsset<Texture>([](const std::string& n) { return Resources::LoadTexture(n); }, "texture");
    NamedAsset<SpriteAtlas>([](const std::string& n) { return Resources::LoadAtlas(n); },
                            "sprite atlas");
    NamedAsset<Font>([](const std::string& n) { return Resources::LoadFont(n); }, "font");
    NamedAsset<Shader>([](const std::string& n) { return Shader::Find(n); }, "shader");
    // A built-in sound by resource path ("menu/open").
    NamedAsset<AudioClip>([](const std::string& n) { return Resources::LoadAudioClip(n); },
                          "sound");
    // An object is built in place; anything else has to be a string naming a material.
    RegisterAssetLoader<Material>([](Binder& b) -> std::shared_ptr<Material> {
        if (b.IsObject()) return InlineMaterial(b);
        std::string name;
        if (!b.ReadString(name)) {
            b.Warn("expected a material name or a material object");
            return nullptr;
        }
        auto m = Resources::LoadMaterial(name);
        if (!m) b.Warn("no material \"" + name + "\"");
        return m;
    });
    // A clip by name (data/clips), or inline.
    RegisterAssetLoader<AnimationClip>([](Binder& b) -> std::shared_ptr<AnimationClip> {
        // FromJson takes the raw JSON node instead of reading through the binder, and its error
        // text ends up in the warning.
        if (b.IsObject()) {
            std::string error;
            auto clip = AnimationClip::FromJson(b.CurrentNode(), {}, &error);
            if (!clip) b.Warn("not a clip: " + error);
            return clip;
        }
        std::string name;
        if (!b.ReadString(name)) {
            b.Warn("expected a clip name or a clip object");
            return nullptr;
        }
        auto clip = AnimationClip::Load(name);
        if (!clip) b.Warn("no clip \"" + name + "\"");
        return clip;
    });
}

}  // namespace

// Register does not call this, so a game type registered earlier under one of these names is
// replaced here, with a warning.
void BuiltinComponents::Ensure() {
    static bool done = false;
    if (done) return;
    // Set before the work, so that a call made during registration returns at once instead of
    // recursing. Running the list twice would warn about each name and make EntryOf drop its
    // cached answers.
    done = true;
    using R = ComponentRegistry;
    // The string has to equal the component's TypeName(), because EntryOf looks entries up by it.
    R::Register<RectTransform>("RectTransform");
    R::Register<Camera>("Camera");
    R::Register<SpriteRenderer>("SpriteRenderer");
    R::Register<MeshRenderer>("MeshRenderer");
    R::Register<SortingGroup>("SortingGroup");
    R::Register<SpriteMask>("SpriteMask");
    R::Register<Canvas>("Canvas");
    R::Register<CanvasScaler>("CanvasScaler");
    R::Register<CanvasGroup>("CanvasGroup");
    R::Register<GraphicRaycaster>("GraphicRaycaster");
    R::Register<Image>("Image");
    R::Register<RawImage>("RawImage");
    R::Register<Text>("Text");
    R::Register<Mask>("Mask");
    R::Register<RectMask2D>("RectMask2D");
    R::Register<Button>("Button");
    R::Register<Toggle>("Toggle");
    R::Register<ToggleGroup>("ToggleGroup");
    R::Register<InputField>("InputField");
    R::Register<ScrollRect>("ScrollRect");
    R::Register<LayoutElement>("LayoutElement");
    R::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    R::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    R::Register<GridLayoutGroup>("GridLayoutGroup");
    R::Register<ContentSizeFitter>("ContentSizeFitter");
    R::Register<EventSystem>("EventSystem");
    R::Register<StandaloneInputModule>("StandaloneInputModule");
    R::Register<AudioSource>("AudioSource");
    R::Register<Animator>("Animator");
    R::Register<FlickRecognizer>("FlickRecognizer");
    RegisterLoaders();
}

}  // namespace platform
