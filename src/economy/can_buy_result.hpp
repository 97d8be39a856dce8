#pragma once

// The answer of a power-up affordability test.
enum class CanBuyResult : int { Ok = 0, InsufficentMoney = 1, MaxLevelReached = 2 };
