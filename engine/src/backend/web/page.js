// The page's side of the web back end, run before the program starts.
//
// Saved files: the user's data folder (where XDG_DATA_HOME points by default, under Emscripten's
// HOME) is kept in the browser's IndexedDB, so that a game's saved files (Shark Tank's best
// score) outlive the page. It is read before the program starts, and written back when the game
// ends (Module.morvaneSaveFiles, called by the back end) and whenever the page is hidden or left.
// Without IndexedDB (a private window that refuses it), or when it does not answer within a few
// seconds, the files last as long as the page (window.morvane.savedFiles: 'browser' or 'page').
//
// window.morvane.cellAt(column, row): the last frame shown, as whole cells ({character, color}).
//
// Small screens: where the picture's rows are too low to read (a phone), the counters on its two
// top rows (a word and a number each, as the engine's HUD objects draw them) are shown again in
// readable text (#hud), each over its own place, just above the picture where there is room.
Module.preRun = Module.preRun || [];
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  var MIN_READABLE_ROW_PX = 10;
  var HUD_ROWS = 2;
  var HUD_LINE_PX = 20;
  var COLORS = ['#000', '#f00', '#0f0', '#ff0', '#00f', '#f0f', '#0ff', '#fff'];
  var hud = document.getElementById('hud');
  var page = window.morvane;
  if (!hud || !page || !page.cellAt) return;
  var shown = '';
  function counters() {
    var found = [];
    for (var row = 0; row < HUD_ROWS; ++row) {
      var text = page.rowText(row);
      var counter = /[A-Za-z][A-Za-z-]* -?\d+/g;
      var match;
      while ((match = counter.exec(text))) {
        found.push({ text: match[0], centre: match.index + match[0].length / 2,
                     color: page.cellAt(match.index, row).color });
      }
    }
    return found;
  }
  function mirror() {
    requestAnimationFrame(mirror);
    var picture = page.picture;
    if (page.over || !picture || picture.height / 48 >= MIN_READABLE_ROW_PX) {
      if (!hud.hidden) { hud.hidden = true; shown = ''; }
      return;
    }
    var found = counters();
    var key = JSON.stringify(found) + JSON.stringify(picture);
    if (key === shown) return;
    shown = key;
    hud.style.left = picture.left + 'px';
    hud.style.width = picture.width + 'px';
    hud.style.top = (picture.top >= HUD_LINE_PX ? picture.top - HUD_LINE_PX : picture.top) + 'px';
    hud.textContent = '';
    found.forEach(function (counter) {
      var span = document.createElement('span');
      span.textContent = counter.text;
      span.style.left = (counter.centre / 160 * 100) + '%';
      span.style.color = COLORS[counter.color >= 0 && counter.color < 8 ? counter.color : 7];
      hud.appendChild(span);
    });
    hud.hidden = found.length === 0;
  }
  requestAnimationFrame(mirror);
});
Module.preRun.push(function () {
  var folder = '/home/web_user/.local/share';
  var page = window.morvane || (window.morvane = {});
  page.cellAt = function (column, row) {
    var cell = Module._morvaneWebPresentedCell(column, row);
    return { character: String.fromCharCode(cell & 255), color: cell >> 8 };
  };
  page.rowText = function (row) {
    var text = '';
    for (var column = 0; column < 160; ++column) text += page.cellAt(column, row).character;
    return text;
  };
  // Read for a bounded time only: a browser without IndexedDB (a private window, some embedded
  // browsers), or whose IndexedDB never answers, starts the game without its saved files and says
  // so once. IDBFS is mounted only once IndexedDB has answered a database of the page's own, so
  // that a late answer never puts old files over the ones the game writes meanwhile.
  var STORAGE_WAIT_MS = 3000;
  var told = false;
  function keepOnlyWhileOpen(reason) {
    page.savedFiles = 'page';
    if (told) return;
    told = true;
    console.warn('Saved files are kept only while the page is open: ' + reason);
  }
  FS.mkdirTree(folder);
  var database = null;
  try {
    database = (typeof indexedDB !== 'undefined' && indexedDB) || window.indexedDB || null;
  } catch (error) {
    database = null;
  }
  if (!database) {
    keepOnlyWhileOpen('this browser offers no IndexedDB');
    return;
  }
  addRunDependency('morvane-saved-files');
  var waiting = true;
  function start() {
    if (!waiting) return;
    waiting = false;
    clearTimeout(timer);
    removeRunDependency('morvane-saved-files');
  }
  var timer = setTimeout(function () {
    keepOnlyWhileOpen('IndexedDB did not answer within ' + STORAGE_WAIT_MS / 1000 + ' seconds');
    start();
  }, STORAGE_WAIT_MS);
  function refused(error) {
    keepOnlyWhileOpen('IndexedDB refused (' + error + ')');
    start();
  }
  var check;
  try {
    check = database.open('morvane-storage-check');
  } catch (error) {
    refused(error);
    return;
  }
  check.onerror = function () { refused(check.error); };
  check.onsuccess = function () {
    check.result.close();
    if (!waiting) return;
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      refused(error);
      return;
    }
    page.savedFiles = 'browser';
    FS.syncfs(true, function (error) {
      if (error) console.warn('Saved files could not be read: ' + error);
      start();
    });
    keepSaving();
  };

  // Writes the saved files back to IndexedDB when the game ends and whenever the page is hidden
  // or left, one write at a time.
  function keepSaving() {
    var saving = false;
    var again = false;
    Module.morvaneSaveFiles = function () {
      if (saving) {
        again = true;
        return;
      }
      saving = true;
      FS.syncfs(false, function (error) {
        saving = false;
        page.saved = (page.saved || 0) + 1;
        if (error) console.warn('Saved files could not be written: ' + error);
        if (again) {
          again = false;
          Module.morvaneSaveFiles();
        }
      });
    };
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') Module.morvaneSaveFiles();
    });
    window.addEventListener('pagehide', function () { Module.morvaneSaveFiles(); });
  }
});
