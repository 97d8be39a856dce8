/*
 * Holds five running totals that start at zero and can be reached directly or through accessors,
 * which neither check values nor notify anyone.
 */
#pragma once

// A galaxy's counters for achievements, each raised one step at a time.
class MonkeyExtraData {
public:
    int totalMonkeysBornFromIncubator = 0;
    int totalMonkeysMerged = 0;
    int totalMonkeysBought = 0;
    int totalMonkeyTaps = 0;
    int totalSpawnerTaps = 0;

    int TotalMonkeysBornFromIncubator() const { return totalMonkeysBornFromIncubator; }
    int TotalMonkeysMerged() const { return totalMonkeysMerged; }
    int TotalMonkeysBought() const { return totalMonkeysBought; }
    int TotalMonkeyTaps() const { return totalMonkeyTaps; }
    int TotalSpawnerTaps() const { return totalSpawnerTaps; }
    // The setters replace the total instead of adding to it: to count one more after 7, pass 8.
    void SetTotalMonkeysBornFromIncubator(int v) { totalMonkeysBornFromIncubator = v; }
    void SetTotalMonkeysMerged(int v) { totalMonkeysMerged = v; }
    void SetTotalMonkeysBought(int v) { totalMonkeysBought = v; }
    void SetTotalMonkeyTaps(int v) { totalMonkeyTaps = v; }
    void SetTotalSpawnerTaps(int v) { totalSpawnerTaps = v; }
};
