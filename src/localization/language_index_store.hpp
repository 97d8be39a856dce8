#pragma once

namespace Localization {

// Where the language controller's index is saved: the save file's LANGUAGED_SAVED integer,
// through the save manager. A save file that cannot be read or written costs the saved index
// only (one log line): the language controller always goes on with an index.
class LanguageIndexStore {
public:
    // The saved index, or the device language number when nothing (readable) was saved.
    static int Load();
    static void Save(int index);
};

}  // namespace Localization
