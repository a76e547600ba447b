/*
 * Tries out each picture and sound that loaded content names, pictures first, and returns a
 * message for the first one that fails, or an empty text when none does. It relies on the picture
 * list that LoadContent fills, where a picture used twice appears once, under its first use.
 */
#include <exception>

#include "content/load.h"
#include "platform/audio/audio.h"
#include "platform/render/render.h"

namespace tira::content {

std::string CheckMedia(const Content& c) {
    for (const PictureUse& use : c.pictures) {
        std::string why;
        if (!CheckPicture(c.PicturePath(use.picture), why))
            return c.dir + "/" + use.file + ": " + use.place +
                   ": expected a picture that can be "
                   "drawn, but pictures/" +
                   use.picture + ": " + why;
    }
    SoundBank bank(c.dir + "/sounds");
    const struct {
        const char* list;
        const std::vector<AudioClip>* clips;
    } lists[] = {{"audios", &c.catalogo.audios}, {"audiosEfectos", &c.catalogo.audiosEfectos}};
    for (const auto& l : lists)
        for (std::size_t i = 0; i < l.clips->size(); ++i) {
            const std::string& name = (*l.clips)[i];
            try {
                // The sound itself is not kept: an exception marks the bad clip.
                bank.Get(name);
            } catch (const std::exception& e) {
                return c.dir + "/catalogue.json: /" + l.list + "/" + std::to_string(i) +
                       ": expected a sound with a readable recipe, but \"" + name +
                       "\": " + e.what();
            }
        }
    return {};
}

}  // namespace tira::content
