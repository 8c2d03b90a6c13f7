#pragma once

#include <set>
#include <string>
#include <vector>

#include "Image.h"
#include "JobPool.h"
#include "Manifest.h"
#include "MediaSpec.h"

namespace demomedia {

class AtlasPacker;

// Turns the media description into jobs that write the staging folder:
//   ch1/<kind>/...  chapter 1, packed into the archives inside the package
//   ch2/<kind>/...  chapter 2 onward, packed into the archives the content server hands out
//   builtin/        the title movies and the main theme, built into the program by resource path
//   menu/           the menu sounds, named like their clips
//   collection/     the atlas of the memorabilia and glossary pictures (CollectionArt)
//   manifest.json   every file with what the packer and the catalogues need to know
// Kinds are the archive kinds: bg, bgm, bgmov, body, emo, cg, cut, movie, se, voice.
class MediaBuilder {
public:
    // only: kinds or asset names to make; empty makes everything.
    MediaBuilder(const MediaSpec& spec, std::string outDir, std::vector<std::string> only);

    void Plan(JobPool& pool);
    void WriteManifest();

private:
    bool Wanted(const std::string& kind, const std::string& name) const;
    std::string Folder(int chapter, const std::string& kind) const;
    std::string Relative(const std::string& path) const;
    void PlanPictures(JobPool& pool);
    void PlanPortraits(JobPool& pool);
    void PlanSounds(JobPool& pool);
    void PlanMovies(JobPool& pool);
    void PlanCollection(JobPool& pool);
    // The manifest record of a picture, centred across with its pivot at pivotY up.
    nlohmann::ordered_json PictureRecord(const std::string& kind, int chapter,
                                         const std::string& name, const std::string& path,
                                         const Image& image, double pivotY) const;
    // Writes a face-part atlas and its manifest record.
    void AddEmoAtlas(AtlasPacker& packer, int chapter, const std::string& folder,
                     const std::string& atlas);
    void AddAudio(const std::string& kind, int chapter, const std::string& name,
                  const std::string& path, double seconds, int channels, bool loop,
                  const std::string& resource = {});

    const MediaSpec& spec_;
    std::string out_;
    std::set<std::string> only_;
    Manifest manifest_;
};

}  // namespace demomedia
