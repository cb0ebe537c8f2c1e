#include "ItemNames.h"

namespace support {

// Typed out name by name, sixteen codes to a row, apart from the core's own
// list; "\xE9" is the "e" with an acute accent of "Pok\xE9".
const std::array<const char*, ItemNameCount> ItemNames = {
    // 0x00 to 0x0F (0 to 15)
    "?", "Master Ball", "Ultra Ball", "Great Ball", "BrightPowder", "Pok\xE9 Ball", "Teru-Sama", "Bicycle",
    "Moon Stone", "Antidote", "Burn Heal", "Ice Heal", "Awakening", "Parlyz Heal", "Full Restore", "Max Potion",
    // 0x10 to 0x1F (16 to 31)
    "Hyper Potion", "Super Potion", "Potion", "Escape Rope", "Repel", "Max Elixer", "Fire Stone",
    "Thunder Stone", "Water Stone", "Teru-Sama", "HP Up", "Protein", "Iron", "Carbos", "Lucky Punch", "Calcium",
    // 0x20 to 0x2F (32 to 47)
    "Rare Candy", "X Accuracy", "Leaf Stone", "Metal Powder", "Nugget", "Pok\xE9 Doll", "Full Heal", "Revive",
    "Max Revive", "Guard Spec.", "Super Repel", "Max Repel", "Dire Hit", "Teru-Sama", "Fresh Water", "Soda Pop",
    // 0x30 to 0x3F (48 to 63)
    "Lemonade", "X Attack", "Teru-Sama", "X Defend", "X Speed", "X Special", "Coin Case", "ItemFinder",
    "Teru-Sama", "Exp.Share", "Old Rod", "Good Rod", "Silver Leaf", "Super Rod", "PP Up", "Ether",
    // 0x40 to 0x4F (64 to 79)
    "Max Ether", "Elixer", "Red Scale", "Secret Potion", "S.S. Ticket", "Mystery Egg", "Teru-Sama",
    "Silver Wing", "MooMoo Milk", "Quick Claw", "Poison Cure Berry", "Gold Leaf", "Soft Sand", "Sharp Beak",
    "Parlyz Cure Berry", "Burnt Berry",
    // 0x50 to 0x5F (80 to 95)
    "Ice Berry", "Poison Barb", "King's Rock", "Bitter Berry", "Mint Berry", "Red Apricorn", "Tiny Mushroom",
    "Big Mushroom", "Silver Powder", "Blu Apricorn", "Teru-Sama", "Amulet Coin", "Yellow Apricorn",
    "Green Apricorn", "Cleanse Tag", "Mystic Water",
    // 0x60 to 0x6F (96 to 111)
    "Twisted Spoon", "White Apricorn", "Blackbelt", "Black Apricorn", "Teru-Sama", "Pink Apricorn",
    "Black Glasses", "Slowpoketail", "Pink Bow", "Stick", "Smoke Ball", "Never Melt Ice", "Magnet",
    "Miracle Berry", "Pearl", "Big Pearl",
    // 0x70 to 0x7F (112 to 127)
    "Everstone", "Spell Tag", "Rage Candybar", "Teru-Sama", "Teru-Sama", "Miracle Seed", "Thick Club",
    "Focus Band", "Teru-Sama", "Energy Powder", "Energy Root", "Heal Powder", "Revival Herb", "Hard Stone",
    "Lucky Egg", "Card Key",
    // 0x80 to 0x8F (128 to 143)
    "Machine Part", "Teru-Sama", "Lost Item", "Stardust", "Star Piece", "Basement Key", "Pass", "Teru-Sama",
    "Teru-Sama", "Teru-Sama", "Charcoal", "Berry Juice", "Scope Lens", "Teru-Sama", "Teru-Sama", "Metal Coat",
    // 0x90 to 0x9F (144 to 159)
    "Dragon Fang", "Teru-Sama", "Leftovers", "Teru-Sama", "Teru-Sama", "Teru-Sama", "Mystery Berry",
    "Dragon Scale", "Berserk Gene", "Teru-Sama", "Teru-Sama", "Teru-Sama", "Sacred Ash", "Heavy Ball",
    "Flower Mail", "Level Ball",
    // 0xA0 to 0xAF (160 to 175)
    "Lure Ball", "Fast Ball", "Teru-Sama", "Light Ball", "Friend Ball", "Moon Ball", "Love Ball", "Normal Box",
    "Gorgeous Box", "Sun Stone", "Polkadot Bow", "Teru-Sama", "Up-Grade", "Berry", "Gold Berry",
    "Squirt Bottle",
    // 0xB0 to 0xBF (176 to 191)
    "Teru-Sama", "Park Ball", "Rainbow Wing", "Teru-Sama", "Brick Piece", "Surf Mail", "Lite Blue Mail",
    "Portrait Mail", "Lovely Mail", "Eon Mail", "Morph Mail", "Blue Sky Mail", "Music Mail", "Mirage Mail",
    "Teru-Sama", "TM 01",
    // 0xC0 to 0xCF (192 to 207)
    "TM 02", "TM 03", "TM 04", "TM 04", "TM 05", "TM 06", "TM 07", "TM 08", "TM 09", "TM 10", "TM 11", "TM 12",
    "TM 13", "TM 14", "TM 15", "TM 16",
    // 0xD0 to 0xDF (208 to 223)
    "TM 17", "TM 18", "TM 19", "TM 20", "TM 21", "TM 22", "TM 23", "TM 24", "TM 25", "TM 26", "TM 27", "TM 28",
    "TM 28", "TM 29", "TM 30", "TM 31",
    // 0xE0 to 0xEF (224 to 239)
    "TM 32", "TM 33", "TM 34", "TM 35", "TM 36", "TM 37", "TM 38", "TM 39", "TM 40", "TM 41", "TM 42", "TM 43",
    "TM 44", "TM 45", "TM 46", "TM 47",
    // 0xF0 to 0xFE (240 to 254)
    "TM 48", "TM 49", "TM 50", "HM 01", "HM 02", "HM 03", "HM 04", "HM 05", "HM 06", "HM 07", "HM 08", "HM 09",
    "HM 10", "HM 11", "HM 12",
};

std::string ItemNameOf(std::uint8_t code)
{
    return code < ItemNameCount ? std::string(ItemNames[code]) : std::string();
}

} // namespace support
