<?php
// Placeholder for pear/Mail_Mime/mime.php: the real processor library file is installed with the form runtime.
