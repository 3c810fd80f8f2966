/*
 * Turns the two store settings into one address whose query carries a single `id`, then hands it
 * to open_link with the caller's callback. Both settings are checked before any text is joined, so
 * a bad one raises an engine error and no link is opened.
 */
#include "game/rate/StorePage.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/runtime/Runtime.h"
#include "game/grownups/ParentalGate.h"
#include "game/shell/Settings.h"

namespace game {
namespace {

// all_of is true for an empty range, so the empty identifier is turned away separately.
bool is_package_name(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_';
  });
}

}  // namespace

std::string store_page_address(const engine::GameConfig& config) {
  const std::string& page = config.store_page_url;
  const std::string& id = config.application_id;
  if (page.empty()) {
    engine::fail("no store page address: settings.store_page_url is not set in game.yaml");
  }
  if (!is_package_name(id)) {
    engine::fail("settings.application_id \"{}\" is not a package name", id);
  }
  // Keep whatever else the page's query says, in order; only `id` is ours to set.
  const std::size_t query_at = page.find('?');
  std::string address = page.substr(0, query_at);
  // The views point into config.store_page_url, not into `address`, so growing `address` leaves
  // them valid.
  std::vector<std::string_view> kept;
  if (query_at != std::string::npos) {
    std::string_view query = std::string_view(page).substr(query_at + 1);
    while (!query.empty()) {
      const std::size_t end = std::min(query.find('&'), query.size());
      const std::string_view pair = query.substr(0, end);
      if (!pair.empty() && pair != "id" && !pair.starts_with("id=")) kept.push_back(pair);
      // The last pair has no '&' after it, so the step is capped: "hl=en&id=x" drops 6 characters,
      // then 4 rather than 5.
      query.remove_prefix(std::min(end + 1, query.size()));
    }
  }
  address += '?';
  for (std::string_view pair : kept) {
    address += pair;
    address += '&';
  }
  address += "id=";
  address += id;
  return address;
}

void open_store_page(std::function<void()> opened) {
  open_link("store page", store_page_address(Settings::get()), std::move(opened));
}

}  // namespace game
