// What the game asks of its page (browser_page.h): the data folder kept in the browser's storage
// through emscripten's IndexedDB file system, and notices for the player. Linked with
// --js-library; the page (page/index.html) shows the notices through Module.zandrelNotice.

mergeInto(LibraryManager.library, {
  $ZandrelStorage__deps: ['$FS', '$IDBFS'],
  $ZandrelStorage: {
    folder: null,
    kept: false,
    written: '',      // what the folder held at the last write that was asked for
    writing: false,
    writeAgain: false,
    failureShown: false,

    notice: function(text) {
      err('STORAGE: ' + text);
      if (Module['zandrelNotice']) Module['zandrelNotice'](text);
    },

    // Each file of the folder by name, time of its last change and size: what a write would copy.
    contents: function() {
      var parts = [];
      var walk = function(path) {
        FS.readdir(path).forEach(function(name) {
          if (name === '.' || name === '..') return;
          var full = path + '/' + name;
          var stat = FS.stat(full);
          if (FS.isDir(stat.mode)) {
            walk(full);
          } else {
            parts.push(full + ':' + stat.mtime.getTime() + ':' + stat.size);
          }
        });
      };
      walk(ZandrelStorage.folder);
      return parts.join('|');
    },

    // One write at a time; a change made meanwhile is written by the next one, right after it.
    write: function() {
      if (ZandrelStorage.writing) {
        ZandrelStorage.writeAgain = true;
        return;
      }
      ZandrelStorage.writing = true;
      FS.syncfs(false, function(error) {
        ZandrelStorage.writing = false;
        if (error && !ZandrelStorage.failureShown) {
          ZandrelStorage.failureShown = true;
          ZandrelStorage.notice('the browser did not keep the last save (' + error + '); ' +
                                'progress made now may be lost when the page closes');
        }
        if (ZandrelStorage.writeAgain) {
          ZandrelStorage.writeAgain = false;
          ZandrelStorage.write();
        }
      });
    },
  },

  zd_storage_open__deps: ['$ZandrelStorage'],
  zd_storage_open: function(folderName, ready, context) {
    var folder = UTF8ToString(folderName);
    ZandrelStorage.folder = folder;
    var done = function(kept, why) {
      ZandrelStorage.kept = kept;
      if (kept) {
        ZandrelStorage.written = ZandrelStorage.contents();
      } else {
        ZandrelStorage.notice('the browser refused to keep this game\'s saves (' + why + '); ' +
                              'you can play, but nothing is kept once the page is closed');
      }
      {{{ makeDynCall('vi', 'ready') }}}(context);
    };
    try {
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      done(false, e);
      return;
    }
    // Storage the browser may clear when space runs short is asked to be kept; a refusal of that
    // still leaves ordinary storage, which is what the game needs.
    if (typeof navigator !== 'undefined' && navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function() {});
    }
    var answered = false;
    var answer = function(error) {
      if (answered) return;
      answered = true;
      done(!error, error);
    };
    try {
      FS.syncfs(true, answer);
    } catch (e) {
      answer(e);
    }
  },

  zd_storage_write_back__deps: ['$ZandrelStorage'],
  zd_storage_write_back: function() {
    if (!ZandrelStorage.kept) return;
    var now = ZandrelStorage.contents();
    if (now === ZandrelStorage.written) return;
    ZandrelStorage.written = now;
    ZandrelStorage.write();
  },

  // SDL's audio (Debian's SDL, not emscripten's own port, which would bring these in) calls them
  // from its inline JavaScript once the game is up.
  zd_page_started__deps: ['$autoResumeAudioContext', '$dynCall'],
  zd_page_started: function() {
    if (Module['zandrelStarted']) Module['zandrelStarted']();
  },
});
