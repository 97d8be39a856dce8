#pragma once
#include <memory>

#include "foundation/save/save_unlocked_monkeys.hpp"

// The galaxy's discovered monkeys.
class MonkeysData {
public:
    Save::UnlockedMonkeys& UnlockedMonkeys() {
        if (!unlockedMonkeys_) unlockedMonkeys_ = std::make_shared<Save::UnlockedMonkeys>();
        return *unlockedMonkeys_;
    }
    void SetUnlockedMonkeys(std::shared_ptr<Save::UnlockedMonkeys> v) {
        unlockedMonkeys_ = std::move(v);
    }

    int TotalMonkeysDiscovered = 0;
    int MaxMonkeyOrder = 0;  // the highest order reached

private:
    std::shared_ptr<Save::UnlockedMonkeys> unlockedMonkeys_;
};
