<?PHP

// Placeholder for formvalidator.inc: the real processor library file is installed with the form runtime.

// Placeholder for pear/PEAR.php: the real processor library file is installed with the form runtime.

// Placeholder for pear/Mail.php: the real processor library file is installed with the form runtime.

// Placeholder for pear/Mail/RFC822.php: the real processor library file is installed with the form runtime.

// Placeholder for pear/Mail_Mime/mime.php: the real processor library file is installed with the form runtime.

// Placeholder for pear/Mail_Mime/mimePart.php: the real processor library file is installed with the form runtime.

// Placeholder for pear/Mail/mail.php: the real processor library file is installed with the form runtime.

// Placeholder for mailer.inc: the real processor library file is installed with the form runtime.

// Placeholder for composed-mail-sender.inc: the real processor library file is installed with the form runtime.

// Placeholder for formdata-sender.inc: the real processor library file is installed with the form runtime.

// Placeholder for thankyoupage.inc: the real processor library file is installed with the form runtime.

// Placeholder for fm_gen_funcs.inc: the real processor library file is installed with the form runtime.

// Placeholder for fm_element_info.inc: the real processor library file is installed with the form runtime.

// Placeholder for fm_config.inc: the real processor library file is installed with the form runtime.

// Placeholder for fm_globaldata.inc: the real processor library file is installed with the form runtime.

// Placeholder for fm_logger.inc: the real processor library file is installed with the form runtime.

// Placeholder for fm_error_handler.inc: the real processor library file is installed with the form runtime.

// Placeholder for fm_formfiller.inc: the real processor library file is installed with the form runtime.

// Placeholder for fm_formvar_mx.inc: the real processor library file is installed with the form runtime.

// Placeholder for fm_formpage_renderer.inc: the real processor library file is installed with the form runtime.

// Placeholder for fm_security_monitor.inc: the real processor library file is installed with the form runtime.

// Placeholder for fm_module.inc: the real processor library file is installed with the form runtime.

// Placeholder for fm_pagemerger.inc: the real processor library file is installed with the form runtime.

// Placeholder for fm_extension_module.inc: the real processor library file is installed with the form runtime.

// Placeholder for bvn_appCommand.inc: the real processor library file is installed with the form runtime.

// Placeholder for response-sender.inc: the real processor library file is installed with the form runtime.

// Placeholder for formproc.inc: the real processor library file is installed with the form runtime.

// Placeholder for secure-file-maker.inc: the real processor library file is installed with the form runtime.

// Placeholder for pear/encr-lib.php: the real processor library file is installed with the form runtime.

// Placeholder for form-page-display-module.inc: the real processor library file is installed with the form runtime.

?>