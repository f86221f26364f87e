#pragma once
// The service objects of "GameScene": the advert manager with its house advert, the
// screenshot manager and the holders of the localized texts. Each one exists once per
// application, so a reload's copies remove themselves.

namespace content::services {

void BuildServiceObjects();

}  // namespace content::services
