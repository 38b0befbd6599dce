// The page's side of the web back end, run before the program starts.
//
// Saved files: the user's data folder (where XDG_DATA_HOME points by default, under Emscripten's
// HOME) is kept in the browser's IndexedDB, so that a game's saved files (Shark Tank's best
// score) outlive the page. It is read before the program starts, and written back when the game
// ends (Module.morvaneSaveFiles, called by the back end) and whenever the page is hidden or left.
// Without IndexedDB (a private window that refuses it) the files last as long as the page.
//
// window.morvane.cellAt(column, row): the last frame shown, as whole cells ({character, color}).
Module.preRun = Module.preRun || [];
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
  try {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
  } catch (error) {
    console.warn('Saved files are kept only while the page is open: ' + error);
    return;
  }
  addRunDependency('morvane-saved-files');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Saved files could not be read: ' + error);
    removeRunDependency('morvane-saved-files');
  });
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
});
