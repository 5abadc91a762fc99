#pragma once

namespace engine {
class ObjectTemplates;
class SceneObject;
}  // namespace engine

/// The persistent ad manager object: AdsManager and ApplovinCustomEvents, filled from the engine's
/// ServiceSettings, with a canvas of its own (drawn above the scenes' canvases) holding the banner
/// and MREC background panels and the loading splash shown before an interstitial.
void buildAdsmanager(engine::SceneObject& root);
/// Stores the object as the template "Adsmanager", for `AdsManager::instance` to create on demand.
void registerAdsmanagerTemplate(engine::ObjectTemplates& templates);
