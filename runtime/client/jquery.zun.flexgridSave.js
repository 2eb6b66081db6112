/*
 * Keeps the columns the owner chose to hide in a grid of the administration
 * page in the browser (local storage), per page and grid, so they stay
 * hidden after the page is loaded again.
 *   bvn_grid_save.load('report')            -> names of the hidden columns
 *   bvn_grid_save.save('report', ['email'])
 */
(function () {
    'use strict';

    function key(gridId) {
        return 'bvn_grid_hidden:' + window.location.pathname + ':' + gridId;
    }

    window.bvn_grid_save = {
        load: function (gridId) {
            try {
                var names = JSON.parse(window.localStorage.getItem(key(gridId)) || '[]');
                return Array.isArray(names) ? names.map(String) : [];
            } catch (e) {
                return [];
            }
        },
        save: function (gridId, hiddenNames) {
            try {
                window.localStorage.setItem(key(gridId), JSON.stringify(hiddenNames));
            } catch (e) {
                // Without storage the choice lasts as long as the page.
            }
        }
    };
})();
