// The store page address made of the settings: the details page with `id` set to the game's own
// identifier, whatever the page setting carried, and nothing smuggled in through the identifier.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Error.h"
#include "engine/runtime/GameConfig.h"
#include "game/rate/StorePage.h"

namespace {

struct AddressCase {
  const char* page;
  const char* id;
  // Empty: the settings are refused.
  const char* address;
};

TEST(StorePage, IsTheDetailsPageWithItsIdSetToTheApplicationIdentifier) {
  const AddressCase cases[] = {
      {"https://play.google.com/store/apps/details", "com.studio.icecream",
       "https://play.google.com/store/apps/details?id=com.studio.icecream"},
      {"https://play.google.com/store/apps/details?id=com.other.game", "com.studio.icecream",
       "https://play.google.com/store/apps/details?id=com.studio.icecream"},
      {"https://store.example/details?hl=en&id=old&gl=de", "com.studio.ice_cream2",
       "https://store.example/details?hl=en&gl=de&id=com.studio.ice_cream2"},
      {"", "com.studio.icecream", ""},
      {"https://store.example/details", "", ""},
      {"https://store.example/details", "com.studio&id=evil", ""},
      {"https://store.example/details", "com.studio/../x", ""},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " + " + c.id);
    engine::GameConfig config;
    config.store_page_url = c.page;
    config.application_id = c.id;
    if (*c.address) {
      EXPECT_EQ(game::store_page_address(config), c.address);
    } else {
      EXPECT_THROW((void)game::store_page_address(config), engine::EngineError);
    }
  }
}

}  // namespace
