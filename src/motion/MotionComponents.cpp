/*
 * Enters the motion components into the platform's component registry, pairing each class with a
 * text name in one flat list. The work is a single call, Register, which creates no components
 * itself. A new motion needs two edits here: its header among the includes and its own line in the
 * list.
 */
#include "motion/MotionComponents.h"

#include "motion/AlphaMotion.h"
#include "motion/BlinkMotion.h"
#include "motion/Blur2.h"
#include "motion/ColorMotion.h"
#include "motion/FlickerRotation.h"
#include "motion/Glow.h"
#include "motion/Gradation.h"
#include "motion/NewsTextScroll.h"
#include "motion/RandomText.h"
#include "motion/RectMotion.h"
#include "motion/RepeatTrim.h"
#include "motion/RippleMotion.h"
#include "motion/ScaleMotion.h"
#include "motion/ScrollTextMotion.h"
#include "motion/SoundSpectrum.h"
#include "motion/TrimLine.h"
#include "motion/VibrateMotion.h"
#include "motion/effects/AddController.h"
#include "motion/effects/BlendColorController.h"
#include "motion/effects/BlendColorSet.h"
#include "motion/effects/BlurController.h"
#include "motion/effects/ChromaticAberrationController.h"
#include "motion/effects/ChromaticAberrationSet.h"
#include "motion/effects/CrumbleAnimationController.h"
#include "motion/effects/CrumbleController.h"
#include "motion/effects/PictureCopy.h"
#include "motion/effects/DistortionTexController.h"
#include "motion/effects/DistortionTexSet.h"
#include "motion/effects/GradationShader.h"
#include "motion/effects/MaskController.h"
#include "motion/effects/ShaderController.h"
#include "motion/effects/SwipeController.h"
#include "motion/effects/ZoomController.h"
#include "motion/effects/ZoomOutController.h"
#include "motion/setpieces/AnalysisAnimation.h"
#include "motion/setpieces/AnalysisController.h"
#include "motion/setpieces/AnalysisCoroutine.h"
#include "motion/setpieces/AnalysisCoroutineForNoise.h"
#include "motion/setpieces/AnalysisScroll.h"
#include "motion/setpieces/AnimPlay.h"
#include "motion/setpieces/AnimationClipController.h"
#include "motion/setpieces/BlurControllerForScope.h"
#include "motion/setpieces/ClosetAnimation.h"
#include "motion/setpieces/ClosetController.h"
#include "motion/setpieces/DisplayLightController.h"
#include "motion/setpieces/ElevatorAnimation.h"
#include "motion/setpieces/ElevatorController.h"
#include "motion/setpieces/ImageControllerForScope.h"
#include "motion/setpieces/ImageSelectControllerForScope.h"
#include "motion/setpieces/MaskControllerForScope.h"
#include "motion/setpieces/ObjectControllerForScope.h"
#include "motion/setpieces/PCAnalysisController.h"
#include "motion/setpieces/ProgressBarController.h"
#include "motion/setpieces/ProgressBarLightController.h"
#include "platform/assets/ComponentRegistry.h"

// Each line names a component twice, as a type the compiler checks and as a string it does not.
// Renaming a class therefore breaks the build here until the type is changed, while a forgotten or
// mistyped string still compiles. Keep in mind that the string is the registry's key when changing
// either one.
void MotionComponents::Register() {
    using R = platform::ComponentRegistry;
    R::Register<AlphaMotion>("AlphaMotion");
    R::Register<Blur2>("Blur2");
    // The materials come through Glow's Bind, but its texture does not: until that is handed over,
    // the effect makes a single pass through mat2.
    R::Register<Glow>("Glow");
    R::Register<SoundSpectrum>("SoundSpectrum");
    R::Register<BlinkMotion>("BlinkMotion");
    // Gradation binds its four corner colours, each white unless bound, so an unbound one gives
    // its element plain white vertices.
    R::Register<Gradation>("Gradation");
    R::Register<RectMotion>("RectMotion");
    R::Register<RippleMotion>("RippleMotion");
    R::Register<ScaleMotion>("ScaleMotion");
    R::Register<TrimLine>("TrimLine");
    // Decorative motions.
    R::Register<ColorMotion>("ColorMotion");
    // The five fields that FlickerRotation binds start with act, isRotation and isFlicker on, so
    // with nothing bound it already turns and blinks.
    R::Register<FlickerRotation>("FlickerRotation");
    R::Register<NewsTextScroll>("NewsTextScroll");
    R::Register<RandomText>("RandomText");
    R::Register<RepeatTrim>("RepeatTrim");
    R::Register<ScrollTextMotion>("ScrollTextMotion");
    R::Register<VibrateMotion>("VibrateMotion");
    // Screen effects.
    R::Register<AddController>("AddController");
    // This and the BlendColorSet below are separate classes with separate names, as are the two
    // chromatic aberration and the two distortion entries; neither name of a pair stands in for
    // the other.
    R::Register<BlendColorController>("BlendColorController");
    R::Register<BlendColorSet>("BlendColorSet");
    R::Register<BlurController>("BlurController");
    R::Register<ChromaticAberrationController>("ChromaticAberrationController");
    R::Register<ChromaticAberrationSet>("ChromaticAberrationSet");
    R::Register<CrumbleAnimationController>("CrumbleAnimationController");
    R::Register<CrumbleController>("CrumbleController");
    R::Register<PictureCopy>("PictureCopy");
    R::Register<DistortionTexController>("DistortionTexController");
    R::Register<DistortionTexSet>("DistortionTexSet");
    R::Register<GradationShader>("GradationShader");
    R::Register<MaskController>("MaskController");
    R::Register<ShaderController>("ShaderController");
    R::Register<SwipeController>("SwipeController");
    R::Register<ZoomController>("ZoomController");
    R::Register<ZoomOutController>("ZoomOutController");
    // From here to the end the classes come from the motion/setpieces headers, while the screen
    // effects above come from motion/effects.
    R::Register<AnalysisAnimation>("AnalysisAnimation");
    R::Register<AnalysisController>("AnalysisController");
    R::Register<AnalysisCoroutine>("AnalysisCoroutine");
    R::Register<AnalysisCoroutineForNoise>("AnalysisCoroutineForNoise");
    R::Register<AnalysisScroll>("AnalysisScroll");
    R::Register<AnimPlay>("AnimPlay");
    R::Register<AnimationClipController>("AnimationClipController");
    // Ends in ForScope to stay apart from the BlurController registered above; the mask pair
    // differs in the same way. Both strings must be kept whole, since a shortened one would repeat
    // a name already in the list.
    R::Register<BlurControllerForScope>("BlurControllerForScope");
    R::Register<ClosetAnimation>("ClosetAnimation");
    R::Register<ClosetController>("ClosetController");
    R::Register<DisplayLightController>("DisplayLightController");
    R::Register<ElevatorAnimation>("ElevatorAnimation");
    R::Register<ElevatorController>("ElevatorController");
    R::Register<ImageControllerForScope>("ImageControllerForScope");
    R::Register<ImageSelectControllerForScope>("ImageSelectControllerForScope");
    R::Register<MaskControllerForScope>("MaskControllerForScope");
    R::Register<ObjectControllerForScope>("ObjectControllerForScope");
    R::Register<PCAnalysisController>("PCAnalysisController");
    R::Register<ProgressBarController>("ProgressBarController");
    R::Register<ProgressBarLightController>("ProgressBarLightController");
}
