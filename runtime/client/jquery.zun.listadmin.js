/*
 * The lists section of the administration page: pick a list, load its text
 * into the editor, change it and update it on the server.
 *   $('select#bvn_admin_list').bvnListAdmin({url: '?bvn_adminpage=list'});
 * The list names come from a GET of the url, a list's text from a GET with
 * "bvn_list", and an update is a POST with "bvn_list", "bvn_list_text" and
 * the page's token. Names, texts and messages are set as text.
 */
(function ($) {
    'use strict';

    $.fn.bvnListAdmin = function (options) {
        var o = $.extend({url: '?bvn_adminpage=list'}, options);
        var $select = this.first();
        var $editor = $('#bvn_list_editor');
        var $message = $('#bvn_list_msg');
        var token = $('meta[name="bvn_admin_token"]').attr('content') || '';

        function say(text, failed) {
            $message.text(text).toggleClass('bvn_list_error', !!failed);
        }

        function failure(request, fallback) {
            var answer = request.responseJSON || {};
            say(answer.error || fallback, true);
        }

        $.ajax({url: o.url, dataType: 'json', cache: false}).done(function (answer) {
            $select.empty();
            $.each(answer.lists || [], function (i, name) {
                $('<option></option>').val(String(name)).text(String(name)).appendTo($select);
            });
        }).fail(function (request) { failure(request, 'The lists could not be loaded.'); });

        $('#bvn_list_load_button').on('click', function (e) {
            e.preventDefault();
            var name = $select.val();
            if (!name)
                return;
            $.ajax({url: o.url, data: {bvn_list: name}, dataType: 'json', cache: false}).done(function (answer) {
                $editor.val(String(answer.text === undefined ? '' : answer.text)).attr('data-list', name);
                say('');
            }).fail(function (request) { failure(request, 'The list could not be loaded.'); });
        });

        $('#bvn_list_editor_button').on('click', function (e) {
            e.preventDefault();
            var name = $editor.attr('data-list');
            if (!name) {
                say('Load a list first.', true);
                return;
            }
            $.ajax({url: o.url, type: 'POST', dataType: 'json',
                    data: {bvn_list: name, bvn_list_text: $editor.val(), bvn_token: token}})
                .done(function (answer) { say(answer.message || 'The list is updated.'); })
                .fail(function (request) { failure(request, 'The list could not be updated.'); });
        });
        return this;
    };
})(jQuery);
