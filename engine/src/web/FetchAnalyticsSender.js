// The network half of the browser's analytics sender: one POST through the page's fetch, its answer
// handed back to the sender by request id, so an answer that comes after the sender stopped is dropped.
mergeInto(LibraryManager.library, {
  $AnalyticsPosts: {next: 1, live: {}},

  pathkeep_post_events__deps: ['$AnalyticsPosts', '$callUserCallback'],
  pathkeep_post_events: function(url, body, authorization, done) {
    var id = AnalyticsPosts.next++;
    var controller = typeof AbortController !== 'undefined' ? new AbortController() : null;
    AnalyticsPosts.live[id] = controller;
    var answer = function(status) {
      if (!(id in AnalyticsPosts.live)) return;
      delete AnalyticsPosts.live[id];
      callUserCallback(function() { {{{ makeDynCall('vii', 'done') }}}(id, status); });
    };
    fetch(UTF8ToString(url), {
      method: 'POST',
      headers: {'Content-Type': 'application/json', 'Authorization': UTF8ToString(authorization)},
      body: UTF8ToString(body),
      credentials: 'omit',
      signal: controller ? controller.signal : undefined,
    }).then(function(response) { answer(response.status); }, function() { answer(0); });
    return id;
  },

  pathkeep_abort_post__deps: ['$AnalyticsPosts'],
  pathkeep_abort_post: function(id) {
    var controller = AnalyticsPosts.live[id];
    delete AnalyticsPosts.live[id];
    if (controller) controller.abort();
  },
});
