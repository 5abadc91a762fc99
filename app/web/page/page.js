'use strict';
// The page around the game: settings from the address, progress kept in IndexedDB, and what a
// phone's browser only grants after a tap (full screen, landscape, sound, the motion sensors).
(function () {
  const params = new URLSearchParams(location.search);
  const args = [];
  if (params.get('remote-config-url')) args.push('--remote-config-url', params.get('remote-config-url'));
  if (params.has('offline')) args.push('--offline');

  const status = document.getElementById('status');
  const turn = document.getElementById('turn');
  const canvas = document.getElementById('canvas');

  // The data folder: the game's store, caches and logs, kept in the browser's IndexedDB.
  const kDataRoot = '/data';
  let syncing = false;
  let syncAgain = false;

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    setStatus: (text) => {
      status.textContent = text;
      status.hidden = !text;
    },
    preRun: [function () {
      ENV.XDG_DATA_HOME = kDataRoot;
      FS.mkdir(kDataRoot);
      FS.mount(IDBFS, {}, kDataRoot);
      Module.addRunDependency('saved progress');
      FS.syncfs(true, (error) => {
        if (error) console.warn('progress: cannot read what this browser kept: ' + error);
        Module.removeRunDependency('saved progress');
      });
    }],
    onRuntimeInitialized: () => Module.setStatus(''),
    /// Writes the data folder through to IndexedDB; calls made while one is under way are folded into one more.
    persistData: () => {
      if (syncing) {
        syncAgain = true;
        return;
      }
      syncing = true;
      FS.syncfs(false, (error) => {
        if (error) console.warn('progress: cannot write to this browser\'s storage: ' + error);
        syncing = false;
        if (syncAgain) {
          syncAgain = false;
          Module.persistData();
        }
      });
    },
    /// True while progress is still on its way into IndexedDB.
    persisting: () => syncing || syncAgain,
    /// A console command, as typed into the developer console; its output goes to the page's log.
    command: (line) => Module.ccall('stuntpark_command', null, ['string'], [line]),
  };

  turn.addEventListener('click', () => turn.classList.add('dismissed'));
  addEventListener('orientationchange', () => turn.classList.remove('dismissed'));

  // What the browser grants only in answer to a tap: asked once, on the first one.
  let asked = false;
  function firstTap() {
    if (asked) return;
    asked = true;
    const root = document.documentElement;
    const fullscreen = root.requestFullscreen ? root.requestFullscreen({navigationUI: 'hide'}) : null;
    Promise.resolve(fullscreen)
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {});  // a desktop browser or a page not installed: the game plays as it is
    // iOS-like browsers hand out the motion sensors only on request, from a tap.
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function')
      DeviceMotionEvent.requestPermission().catch(() => {});
  }
  addEventListener('touchend', firstTap, {capture: true, passive: true});
  addEventListener('click', firstTap, {capture: true});

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
})();
