/*
 * Reads a JSON side file once and sorts the outcome into three cases for the caller. A sound file
 * yields its object; an absent or moved-aside one yields no value but may be written anew; one
 * that can't be read or moved sets untouchable, which the caller has to honour before writing.
 */
#include "shell/side_file.h"

#include "engine/log.h"

namespace vz {

SideFile readSideFile(Storage& storage, Log& log, const SideFileNames& n) {
    SideFile out;
    const std::string file = n.file;
    JsonLoad read = storage.loadJson(file);
    // Only a list of the wrong type counts as damage; an object without the list key is accepted,
    // so callers must still look for it.
    if (read.status == LoadStatus::Ok && !read.value.is_object()) {
        read.status = LoadStatus::Corrupt;
        read.error = "not a JSON object";
    } else if (read.status == LoadStatus::Ok && read.value.contains(n.listKey) && !read.value[n.listKey].is_array()) {
        // Not a file this game wrote: kept aside rather than written over.
        read.status = LoadStatus::Corrupt;
        read.error = std::string("holds no list of ") + n.listKey;
    }
    if (read.status == LoadStatus::Unreadable) {
        out.untouchable = true;
        log.warn(file + " exists but cannot be read (" + read.error + "); " + n.lost + " are not kept");
        return out;
    }
    if (read.status == LoadStatus::Corrupt) {
        if (auto kept = storage.quarantine(file)) {
            log.warn(file + " " + read.error + "; kept aside as " + kept->filename().string() + ", starting " +
                     n.fresh);
        } else {
            out.untouchable = true;
            log.warn(file + " " + read.error + " and could not be moved aside; " + n.lost + " are not kept");
        }
        return out;
    }
    if (read.status == LoadStatus::Ok) out.value = std::move(read.value);
    return out;
}

}  // namespace vz
