#pragma once
// The one road into a match, for every mode that starts one (quick match, season map, stories,
// World Cup, events): describe the match, then load "Playfield", whose GameManager reads the
// description at its start (GameManager::ApplyMatch).
//  - A MatchSettings record travels as JSON under the match-settings key (savedKeys::matchSettings);
//    the match reads it once and clears the key. The quick match and the restart use this form.
//  - An authored MatchScriptable definition travels as a copy on the carrier "MatchScriptable",
//    which survives the load; the match turns it into the same record (ToSettings), applies it
//    through the same function and destroys the carrier.
// The load takes effect at the end of the frame: code after these calls still runs in the old scene.
namespace engine {
class World;
}

namespace game {

class MatchScriptable;
struct MatchSettings;

/// Stores settings' JSON under the match-settings key and loads "Playfield".
void StartMatch(engine::World& world, const MatchSettings& settings);
/// Leaves the carrier "MatchScriptable" with a copy of definition and loads "Playfield".
void StartMatch(engine::World& world, const MatchScriptable& definition);

}  // namespace game
