/*
 * The upload widget of generated forms, over the file upload library
 * (jquery.fileupload.js with its iframe transport and jQuery UI's widget
 * factory):
 *   $('form#f #docs_container').bvnFileUpload({ name:'docs', url:'order.php?', docicon:'images/doc.png',
 *       button_label:'Upload File ...', dropzone_label:'File Drop Zone', error_txt:'Error',
 *       max_num_files:2, error_txt_max_num:'...', max_file_size:2048, error_txt_max_size:'...',
 *       valid_extensions:'pdf;jpg', error_txt_extension:'...' });
 * The container holds the field's file input. The widget shows a button, a
 * drop zone and the list of files with their icons; each file chosen or
 * dropped is checked against the limits (max_file_size in kilobytes) and
 * sent on its own to the form processor (url + "bvn_file_upload=NAME", the
 * file as "bvn_upload_file" with the form's id pair), which answers with a
 * handle or an error. The page submits the handles as "bvn_upload_NAME[]".
 * A refused file shows an error box (error_txt and the message). The files
 * the processor keeps for the field (after a page with errors, on the way
 * back to a page) are listed again when the page loads. Each request names
 * the page's copy of the form (its "bvn_form_copy" field), in the posted
 * fields, never in the address. Files that went
 * with a submission of this copy ("sent" in that answer: the page was shown
 * again with Back) are named in a note that asks for them again, and the
 * first send of the page without any file is stopped with that note.
 */
(function($) {
'use strict';

var defaults = {
    name : '',
    url : '',
    docicon : '',
    button_label : 'Upload File ...',
    dropzone_label : 'File Drop Zone',
    error_txt : 'Error',
    max_num_files : 0,
    error_txt_max_num : 'You can upload only %d files for this field',
    max_file_size : 0,
    error_txt_max_size : 'The file is too large',
    valid_extensions : '',
    error_txt_extension : 'This type of file is not accepted',
    error_txt_failed : 'The file could not be uploaded',
    error_txt_busy : 'Please wait until the files are uploaded',
    error_txt_resend : 'Sent with your earlier submission: %s. Please attach the files again to send them with this one.'
};

function withQuery(url, query)
{
    url = String(url || '');
    var sep = url.indexOf('?') < 0 ? '?' : (/[?&]$/.test(url) ? '' : '&');
    return url + sep + query;
}

function sizeText(bytes)
{
    if (bytes >= 1048576)
        return (bytes / 1048576).toFixed(1) + ' MB';
    return Math.max(1, Math.round(bytes / 1024)) + ' KB';
}

function extensionOf(name)
{
    var dot = String(name).lastIndexOf('.');
    return dot < 0 ? '' : String(name).substr(dot + 1).toLowerCase();
}

function Widget(container, options)
{
    var o = $.extend({}, defaults, options);
    var self = this;
    var $box = $(container).addClass('bvn_upload');
    var form = $box.closest('form')[0] || null;
    var $input = $box.find('input[type=file]').first();
    var allowed = String(o.valid_extensions || '').toLowerCase().split(/[;,]/).map(function(e) {
        return $.trim(e).replace(/^\*?\./, '');
    }).filter(function(e) { return e !== ''; });
    // Every file shown: {name, size, handle (once sent), $row}.
    var files = [];

    this.files = files;

    var $button = $('<label class="bvn_upload_button"></label>');
    $('<span class="bvn_upload_button_text"></span>').text(o.button_label).appendTo($button);
    $input.attr('multiple', 'multiple').before($button).appendTo($button);
    var $drop = $('<div class="bvn_upload_dropzone"></div>').text(o.dropzone_label).insertAfter($button);
    var $list = $('<ul class="bvn_upload_list"></ul>').insertAfter($drop);

    // The form's id pair and the key of this copy of the form.
    function idPair()
    {
        var pairs = [];
        if (form) {
            $(form).find('input[type=hidden]').each(function() {
                if (/^bvn_fid_/.test(this.name) || this.name === 'bvn_form_copy')
                    pairs.push({name : this.name, value : this.value});
            });
        }
        return pairs;
    }

    function showError(message)
    {
        if ($.fn.qtip)
            $box.qtip({content : {title : o.error_txt, text : message}, style : {classes : 'qtip-red'}, hideAfter : 8000});
        else
            window.alert(message);
    }

    function rowFor(file)
    {
        var $row = $('<li class="bvn_upload_file bvn_uploading"></li>');
        if (o.docicon)
            $('<img class="bvn_upload_icon" alt=""/>').attr('src', o.docicon).appendTo($row);
        $('<span class="bvn_upload_name"></span>').text(file.name).appendTo($row);
        $('<span class="bvn_upload_size"></span>').text(file.size ? sizeText(file.size) : '').appendTo($row);
        $('<a href="#" class="bvn_upload_remove" title="Remove">\u00d7</a>').on('click', function(e) {
            e.preventDefault();
            self.remove(file);
        }).appendTo($row);
        return $row.appendTo($list);
    }

    function setHandle(file, handle)
    {
        file.handle = String(handle);
        file.$row.removeClass('bvn_uploading').addClass('bvn_uploaded');
        $('<input type="hidden"/>').attr('name', 'bvn_upload_' + o.name + '[]').val(file.handle).appendTo(file.$row);
    }

    // The message that refuses the file, or ''.
    function check(file)
    {
        if (allowed.length && allowed.indexOf(extensionOf(file.name)) < 0)
            return o.error_txt_extension;
        if (o.max_file_size > 0 && file.size > o.max_file_size * 1024)
            return o.error_txt_max_size;
        if (o.max_num_files > 0 && files.length >= o.max_num_files)
            return String(o.error_txt_max_num).replace('%d', o.max_num_files);
        return '';
    }

    this.remove = function(file) {
        var index = files.indexOf(file);
        if (index < 0)
            return;
        files.splice(index, 1);
        file.$row.remove();
        if (file.request)
            file.request.abort();
        if (file.handle) {
            $.ajax({url : withQuery(o.url, 'bvn_file_upload=' + encodeURIComponent(o.name)), type : 'POST',
                    dataType : 'json', data : idPair().concat([{name : 'bvn_upload_remove', value : file.handle}])});
        }
    };

    this.names = function() {
        return files.map(function(file) { return file.name; });
    };

    this.busy = function() {
        return files.some(function(file) { return !file.handle; });
    };

    $input.fileupload({
        url : withQuery(o.url, 'bvn_file_upload=' + encodeURIComponent(o.name)),
        dataType : 'json',
        paramName : 'bvn_upload_file',
        dropZone : $drop,
        pasteZone : null,
        singleFileUploads : true,
        sequentialUploads : true,
        formData : idPair,
        add : function(e, data) {
            var chosen = data.files[0];
            var message = check(chosen);
            if (message) {
                showError(message);
                return;
            }
            // A file that passes takes the place of an earlier refusal's box.
            if ($.fn.qtip)
                $box.qtip('hide');
            var file = {name : chosen.name, size : chosen.size || 0, handle : ''};
            file.$row = rowFor(file);
            files.push(file);
            data.bvnFile = file;
            if ($resend) {
                $resend.remove();
                $resend = null;
            }
            file.request = data.submit();
        },
        done : function(e, data) {
            var file = data.bvnFile;
            var answer = (data.result && data.result.files && data.result.files[0]) || {};
            file.request = null;
            if (files.indexOf(file) < 0)
                return;
            if (answer.handle) {
                setHandle(file, answer.handle);
                return;
            }
            self.remove(file);
            showError(answer.error || o.error_txt_failed);
        },
        fail : function(e, data) {
            var file = data.bvnFile;
            if (!file || files.indexOf(file) < 0)
                return;
            file.request = null;
            self.remove(file);
            var answer = data.jqXHR && data.jqXHR.responseJSON;
            if (data.textStatus !== 'abort')
                showError((answer && answer.files && answer.files[0] && answer.files[0].error) || o.error_txt_failed);
        }
    });
    $drop.on('dragover', function() { $drop.addClass('bvn_drop_over'); })
        .on('dragleave drop', function() { $drop.removeClass('bvn_drop_over'); });

    // The note naming the files an earlier submission took, while the
    // field holds none.
    var $resend = null;
    var resendAsked = false;

    if (form) {
        form.bvnUploads = form.bvnUploads || {};
        form.bvnUploads[o.name] = this.names;
        // A file still on its way would be missing from the submission.
        $(form).on('submit', function(e) {
            if (self.busy() && !form.bvnSkipValidation) {
                e.preventDefault();
                e.stopImmediatePropagation();
                showError(o.error_txt_busy);
                return;
            }
            // Sent again without the files the earlier submission took: the
            // visitor is asked once; a second send goes without them.
            if ($resend && !files.length && !resendAsked && !form.bvnSkipValidation) {
                resendAsked = true;
                e.preventDefault();
                e.stopImmediatePropagation();
                showError($resend.text());
            }
        });
    }

    // The files the processor keeps for the field in this visit.
    // Asked by a post: the key of the copy never stands in an address.
    $.ajax({url : withQuery(o.url, 'bvn_file_upload=' + encodeURIComponent(o.name)), type : 'POST', dataType : 'json',
            data : idPair().concat([{name : 'bvn_upload_list', value : '1'}])})
        .done(function(answer) {
            var sent = (answer && answer.sent) || [];
            if (sent.length && !((answer && answer.files) || []).length) {
                $resend = $('<div class="bvn_upload_resend error_strings" role="alert"></div>')
                    .text(String(o.error_txt_resend).replace('%s', sent.join(', '))).insertBefore($list);
            }
            $.each((answer && answer.files) || [], function(i, kept) {
                if (!kept.handle)
                    return;
                var file = {name : String(kept.name), size : kept.size || 0, handle : ''};
                file.$row = rowFor(file);
                files.push(file);
                setHandle(file, kept.handle);
            });
        });
}

$.fn.bvnFileUpload = function(options) {
    return this.each(function() {
        if (!$(this).data('bvnFileUpload'))
            $(this).data('bvnFileUpload', new Widget(this, options));
    });
};
})(jQuery);
